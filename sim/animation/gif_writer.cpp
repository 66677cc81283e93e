#include "animation/gif_writer.h"

#include <algorithm>

#include "animation/frame_palette.h"
#include "animation/gif_lzw.h"

namespace sim {

namespace {

constexpr int32_t kLargestSide = 65535;

void PutShort(std::vector<uint8_t>& out, int32_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

struct Rectangle {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

}  // namespace

GifWriter::~GifWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool GifWriter::Open(const std::string& path, int32_t width, int32_t height,
                     int32_t delayCentiseconds, std::string& error) {
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
    error = "animation size out of range";
    return false;
  }
  if (delayCentiseconds < 1 || delayCentiseconds > 65535) {
    error = "frame delay out of range";
    return false;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    error = "cannot write " + path;
    return false;
  }
  path_ = path;
  width_ = width;
  height_ = height;
  delay_ = delayCentiseconds;
  previous_.clear();
  first_ = true;

  std::vector<uint8_t> header = {'G', 'I', 'F', '8', '9', 'a'};
  PutShort(header, width);
  PutShort(header, height);
  header.push_back(0);  // no global colour table: every frame has its own
  header.push_back(0);  // background colour index
  header.push_back(0);  // square pixels
  // Loop for ever.
  const char loop[] = "NETSCAPE2.0";
  header.insert(header.end(), {0x21, 0xFF, 0x0B});
  header.insert(header.end(), loop, loop + 11);
  header.insert(header.end(), {0x03, 0x01, 0x00, 0x00, 0x00});
  return Write(header, error);
}

bool GifWriter::AddFrame(const std::vector<uint32_t>& pixels, std::string& error) {
  if (file_ == nullptr) {
    error = "animation not open";
    return false;
  }
  const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (pixels.size() != count) {
    error = "frame size differs from the animation's";
    return false;
  }
  auto changed = [&](int32_t x, int32_t y) {
    const size_t at = static_cast<size_t>(y) * width_ + x;
    return first_ || ((pixels[at] ^ previous_[at]) & 0xFFFFFF) != 0;
  };

  // The rectangle around every changed pixel; one transparent pixel when
  // nothing changed, so that the frame still takes its time.
  Rectangle box;
  int32_t right = -1;
  int32_t bottom = -1;
  box.left = width_;
  box.top = height_;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      if (!changed(x, y)) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0)
    box = {0, 0, 1, 1};
  else
    box = {box.left, box.top, right - box.left + 1, bottom - box.top + 1};

  std::vector<uint32_t> region;
  std::vector<bool> include;
  region.reserve(static_cast<size_t>(box.width) * box.height);
  include.reserve(region.capacity());
  for (int32_t y = box.top; y < box.top + box.height; ++y) {
    for (int32_t x = box.left; x < box.left + box.width; ++x) {
      region.push_back(pixels[static_cast<size_t>(y) * width_ + x]);
      include.push_back(right >= 0 && changed(x, y));
    }
  }

  FramePalette palette;
  palette.Build(region, include);
  const size_t colours = palette.Colours().size();
  // The smallest table with room for the colours and the transparent entry.
  int codeSize = 2;
  while ((size_t{1} << codeSize) < colours + 1) ++codeSize;
  const size_t tableSize = size_t{1} << codeSize;
  const uint8_t transparent = static_cast<uint8_t>(colours);

  std::vector<uint8_t> indices(region.size());
  for (size_t i = 0; i < region.size(); ++i)
    indices[i] = include[i] ? palette.IndexOf(region[i]) : transparent;

  std::vector<uint8_t> out;
  // Graphic control: keep this frame when the next is drawn over it.
  out.insert(out.end(), {0x21, 0xF9, 0x04, 0x05});
  PutShort(out, delay_);
  out.push_back(transparent);
  out.push_back(0);
  // Image descriptor with its local colour table.
  out.push_back(0x2C);
  PutShort(out, box.left);
  PutShort(out, box.top);
  PutShort(out, box.width);
  PutShort(out, box.height);
  out.push_back(static_cast<uint8_t>(0x80 | (codeSize - 1)));
  for (size_t i = 0; i < tableSize; ++i) {
    const uint32_t colour = i < colours ? palette.Colours()[i] : 0;
    out.push_back(static_cast<uint8_t>(colour >> 16));
    out.push_back(static_cast<uint8_t>(colour >> 8));
    out.push_back(static_cast<uint8_t>(colour));
  }
  const std::vector<uint8_t> data = GifLzwImageData(indices, codeSize);
  out.insert(out.end(), data.begin(), data.end());
  if (!Write(out, error)) return false;

  previous_ = pixels;
  first_ = false;
  return true;
}

bool GifWriter::Close(std::string& error) {
  if (file_ == nullptr) {
    error = "animation not open";
    return false;
  }
  const bool written = Write({0x3B}, error);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (written && !closed) error = "cannot write " + path_;
  return written && closed;
}

void GifWriter::Discard() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  std::remove(path_.c_str());
}

bool GifWriter::Write(const std::vector<uint8_t>& bytes, std::string& error) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    error = "cannot write " + path_;
    return false;
  }
  return true;
}

}  // namespace sim
