#include "window/overlay_text.h"

#include <algorithm>

#include "base/file_paths.h"
#include "gdiplus_flat.h"
#include "render/frame_canvas.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace sim {

namespace {

constexpr float kFontPixels = 12.0f;
constexpr int32_t kLineHeight = 16;
constexpr int32_t kMargin = 4;
// Tahoma at 12 pixels is at most this wide per character on average; the
// box is sized from it, as GDI+ is asked for no measurements.
constexpr int32_t kCharacterWidth = 6;

// One GDI+ object, released by the function GDI+ has for it.
template <typename Object, GpStatus (*Release)(Object*)>
struct Owned {
  Object* object = nullptr;
  Owned() = default;
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { Reset(); }
  void Reset() {
    if (object != nullptr) Release(object);
    object = nullptr;
  }
};

// GDI+'s releases in the program's own calling convention.
GpStatus DisposeBitmap(GpBitmap* bitmap) {
  return GdipDisposeImage(bitmap);
}
GpStatus DeleteGraphics(GpGraphics* graphics) {
  return GdipDeleteGraphics(graphics);
}
GpStatus DeleteFamily(GpFontFamily* family) {
  return GdipDeleteFontFamily(family);
}
GpStatus DeleteFont(GpFont* font) {
  return GdipDeleteFont(font);
}
GpStatus DeleteSolidFill(GpSolidFill* brush) {
  return GdipDeleteBrush(brush);
}

// Tooltips and notices come from the gauge file and the command line as
// UTF-8: shown as the characters they are, not one byte at a time.
std::basic_string<WCHAR> Wide(const std::string& text) {
  const std::u16string units = Utf16FromUtf8(text);
  return std::basic_string<WCHAR>(units.begin(), units.end());
}

}  // namespace

std::vector<std::string> WrappedOverlayLines(const std::string& text, int32_t maxWidth) {
  const size_t most =
      static_cast<size_t>(std::max<int32_t>(1, (maxWidth - 2 * kMargin) / kCharacterWidth));
  std::vector<std::string> lines;
  const std::u16string all = Utf16FromUtf8(text);
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(u'\n', start);
    if (end == std::u16string::npos) end = all.size();
    std::u16string rest = all.substr(start, end - start);
    if (!rest.empty() && rest.back() == u'\r') rest.pop_back();
    do {
      size_t cut = rest.size();
      if (cut > most) {
        const size_t space = rest.rfind(u' ', most);
        cut = space != std::u16string::npos && space > 0 ? space : most;
      }
      lines.push_back(Utf8FromUtf16(rest.substr(0, cut)));
      rest.erase(0, cut);
      while (!rest.empty() && rest.front() == u' ') rest.erase(0, 1);
    } while (!rest.empty());
    start = end + 1;
  }
  return lines;
}

OverlayPicture DrawOverlayText(const std::vector<std::string>& lines, uint32_t text,
                               uint32_t background, int32_t maxWidth, bool fill) {
  OverlayPicture picture;
  if (lines.empty() || maxWidth <= 2 * kMargin) return picture;
  size_t longest = 0;  // in characters, as they are drawn
  for (const std::string& line : lines) longest = std::max(longest, Wide(line).size());
  const int64_t wanted = static_cast<int64_t>(longest) * kCharacterWidth + 2 * kMargin;
  picture.width = fill ? maxWidth : static_cast<int32_t>(std::min<int64_t>(wanted, maxWidth));
  picture.height =
      static_cast<int32_t>(std::min<size_t>(lines.size(), 64)) * kLineHeight + 2 * kMargin;
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, background);
  const size_t shownLines = std::min<size_t>(lines.size(), 64);

  StartHostGdiplus();
  UseProjectFonts();
  Owned<GpBitmap, DisposeBitmap> bitmap;
  Owned<GpGraphics, DeleteGraphics> graphics;
  Owned<GpFontFamily, DeleteFamily> family;
  Owned<GpFont, DeleteFont> font;
  Owned<GpSolidFill, DeleteSolidFill> brush;
  const std::basic_string<WCHAR> face = Wide("Tahoma");
  // A bitmap of GDI+'s own, read back through a lock: libgdiplus leaves
  // memory handed to it as it was.
  if (GdipCreateBitmapFromScan0(picture.width, picture.height, 0, PixelFormat32bppARGB, nullptr,
                                &bitmap.object) != Ok ||
      GdipGetImageGraphicsContext(bitmap.object, &graphics.object) != Ok ||
      GdipGraphicsClear(graphics.object, background) != Ok ||
      (GdipCreateFontFamilyFromName(face.c_str(), nullptr, &family.object) != Ok &&
       GdipGetGenericFontFamilySansSerif(&family.object) != Ok) ||
      GdipCreateFont(family.object, kFontPixels, 0, UnitPixel, &font.object) != Ok ||
      GdipCreateSolidFill(text, &brush.object) != Ok) {
    return picture;  // the box without its text
  }
  GdipSetTextRenderingHint(graphics.object, TextRenderingHintAntiAlias);
  for (size_t i = 0; i < shownLines; ++i) {
    const std::basic_string<WCHAR> line = Wide(lines[i]);
    // An empty layout box: GDI+ draws from its corner without clipping.
    const RectF box{static_cast<REAL>(kMargin),
                    static_cast<REAL>(kMargin + static_cast<int32_t>(i) * kLineHeight), 0.0f, 0.0f};
    GdipDrawString(graphics.object, line.c_str(), static_cast<INT>(line.size()), font.object, &box,
                   nullptr, brush.object);
  }
  graphics.Reset();  // all drawn into the bitmap once the graphics are gone
  ReadBitmapPixels(bitmap.object, 0, 0, picture.width, picture.height, picture.pixels.data());
  return picture;
}

}  // namespace sim
