#include "cockpit/cockpit_picture.h"

#include <algorithm>

#include "gauge/gauge_bitmap_file.h"
#include "gauge/gauge_files.h"
#include "gdiplus_flat.h"
#include "render/frame_canvas.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace sim {

namespace {

// The largest background file read.
constexpr size_t kLargestBackgroundFile = 64u << 20;

// Lays `source` (`sourceWidth` by `sourceHeight`) stretched into `place` of
// `target`, each target pixel taking the source pixel nearest its centre;
// with `clearBlack`, black source pixels are left out.
void Stretch(const std::vector<uint32_t>& source, int32_t sourceWidth, int32_t sourceHeight,
             const Placement& place, std::vector<uint32_t>& target, int32_t width, int32_t height,
             bool clearBlack) {
  if (place.width <= 0 || place.height <= 0 || sourceWidth <= 0 || sourceHeight <= 0 ||
      source.size() < static_cast<size_t>(sourceWidth) * sourceHeight ||
      target.size() < static_cast<size_t>(width) * height)
    return;
  const int32_t left = std::max(place.x, 0);
  const int32_t top = std::max(place.y, 0);
  const int64_t right = std::min<int64_t>(int64_t{place.x} + place.width, width);
  const int64_t bottom = std::min<int64_t>(int64_t{place.y} + place.height, height);
  for (int64_t y = top; y < bottom; ++y) {
    const int64_t sy = ((y - place.y) * 2 + 1) * sourceHeight / (int64_t{place.height} * 2);
    const uint32_t* row = source.data() + static_cast<size_t>(sy) * sourceWidth;
    uint32_t* out = target.data() + static_cast<size_t>(y) * width;
    for (int64_t x = left; x < right; ++x) {
      const int64_t sx = ((x - place.x) * 2 + 1) * sourceWidth / (int64_t{place.width} * 2);
      const uint32_t pixel = row[sx] & 0x00FFFFFFu;
      if (!clearBlack || pixel != 0) out[x] = pixel;
    }
  }
}

}  // namespace

bool LoadBackground(const std::string& folder, const std::string& name, Background& background,
                    std::string& reason) {
  if (name.find("..") != std::string::npos) {
    reason = "it names a file outside the panel folder";
    return false;
  }
  const std::string wanted = WithForwardSlashes(name);
  const size_t slash = wanted.find_last_of('/');
  const std::string folderPath =
      folder + (slash == std::string::npos ? std::string() : wanted.substr(0, slash + 1));
  BitmapFolder bitmaps(folderPath);
  std::string path;
  bool otherCase = false;
  if (!bitmaps.Find(slash == std::string::npos ? wanted : wanted.substr(slash + 1), path,
                    otherCase)) {
    reason = "there is no such file in " + (folder.empty() ? std::string(".") : folder);
    return false;
  }
  background.path = path;
  int32_t width = 0;
  int32_t height = 0;
  reason = BitmapFileProblem(path, width, height);
  if (!reason.empty()) return false;
  std::string bytes;
  if (!ReadFileUpTo(path, kLargestBackgroundFile, bytes, reason)) return false;
  GpImage* image = static_cast<GpImage*>(DecodeImageBytes(bytes));
  if (image == nullptr) {
    reason = "GDI+ cannot decode it";
    return false;
  }
  UINT decodedWidth = 0;
  UINT decodedHeight = 0;
  GdipGetImageWidth(image, &decodedWidth);
  GdipGetImageHeight(image, &decodedHeight);
  bool read = decodedWidth > 0 && decodedHeight > 0 &&
              decodedWidth <= static_cast<UINT>(kLargestBitmapSide) &&
              decodedHeight <= static_cast<UINT>(kLargestBitmapSide);
  if (read) {
    background.width = static_cast<int32_t>(decodedWidth);
    background.height = static_cast<int32_t>(decodedHeight);
    background.pixels.assign(static_cast<size_t>(background.width) * background.height, 0);
    read = ReadBitmapPixels(image, 0, 0, background.width, background.height,
                            background.pixels.data());
  }
  GdipDisposeImage(image);
  if (!read) reason = "GDI+ cannot read its pixels";
  return read;
}

void StretchInto(const Background& background, std::vector<uint32_t>& pixels, int32_t width,
                 int32_t height) {
  Stretch(background.pixels, background.width, background.height, {0, 0, width, height}, pixels,
          width, height, false);
}

void DrawOutline(std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                 const Placement& place, uint32_t color) {
  auto dot = [&](int64_t x, int64_t y) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)] = color;
  };
  if (place.width <= 0 || place.height <= 0) {
    for (int64_t d = -8; d <= 8; ++d) {
      dot(place.x + d, place.y);
      dot(place.x, place.y + d);
    }
    return;
  }
  const int64_t right = int64_t{place.x} + place.width - 1;
  const int64_t bottom = int64_t{place.y} + place.height - 1;
  for (int64_t x = std::max<int64_t>(place.x, 0); x <= std::min<int64_t>(right, width - 1); ++x) {
    dot(x, place.y);
    dot(x, bottom);
  }
  for (int64_t y = std::max<int64_t>(place.y, 0); y <= std::min<int64_t>(bottom, height - 1); ++y) {
    dot(place.x, y);
    dot(right, y);
  }
}

void LayGauge(const std::vector<uint32_t>& gauge, int32_t gaugeWidth, int32_t gaugeHeight,
              const Placement& place, std::vector<uint32_t>& window, int32_t width,
              int32_t height) {
  Stretch(gauge, gaugeWidth, gaugeHeight, place, window, width, height, true);
}

void LayWindow(const std::vector<uint32_t>& window, int32_t windowWidth, int32_t windowHeight,
               const Placement& place, std::vector<uint32_t>& picture, int32_t width,
               int32_t height) {
  Stretch(window, windowWidth, windowHeight, place, picture, width, height, false);
}

}  // namespace sim
