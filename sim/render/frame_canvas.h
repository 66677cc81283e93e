// The element's drawing surface in the simulated host: a 32-bit bitmap of
// the element's size with a device context on it, which the module draws
// into frame by frame, and whose pixels can be read and saved as PNG.
//
// linux: a GDI+ bitmap, the device context being what GdipGetDC answers for
// the bitmap's graphics. win32: a 32-bit DIB section selected into a memory
// device context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "windows_api.h"

namespace sim {

class FrameCanvas {
 public:
  FrameCanvas() = default;
  ~FrameCanvas();
  FrameCanvas(const FrameCanvas&) = delete;
  FrameCanvas& operator=(const FrameCanvas&) = delete;

  // A black canvas; false with `error` set when GDI+ or GDI refused it.
  bool Create(int32_t width, int32_t height, std::string& error);
  void Destroy();

  HDC DeviceContext() const { return deviceContext_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // The colour at a pixel as 0xRRGGBB (alpha dropped); 0 outside.
  uint32_t Pixel(int32_t x, int32_t y);
  // Every pixel as 0xRRGGBB, top row first.
  void ReadPixels(std::vector<uint32_t>& pixels);
  // The pixels of a rectangle as 0xRRGGBB, `width` a row, top row first; 0
  // for those outside the canvas.
  void ReadPixels(int32_t left, int32_t top, int32_t width, int32_t height,
                  std::vector<uint32_t>& pixels);
  // Through GDI+'s own PNG encoder.
  bool SavePng(const std::string& path, std::string& error);

 private:
  // A rectangle that lies inside the canvas, as it is stored.
  bool ReadInside(int32_t left, int32_t top, int32_t width, int32_t height, uint32_t* pixels);

  int32_t width_ = 0;
  int32_t height_ = 0;
  HDC deviceContext_ = nullptr;
  void* bitmap_ = nullptr;     // linux: the GDI+ bitmap; win32: the DIB section
  void* graphics_ = nullptr;   // linux: the bitmap's GDI+ graphics
  void* bits_ = nullptr;       // win32: the DIB's pixels, top row first
  void* oldObject_ = nullptr;  // win32: what the memory DC held before
};

// Saves a picture of 0xAARRGGBB pixels, top row first, as an opaque PNG.
bool SavePixelsPng(const std::string& path, const uint32_t* pixels, int32_t width, int32_t height,
                   std::string& error);
// Copies a rectangle of a GDI+ bitmap (a GpBitmap), which must lie inside
// it, as 0xAARRGGBB pixels, `width` a row, top row first, through one lock
// of its pixels. False, leaving `pixels` as they were, when GDI+ gave no
// such rectangle.
bool ReadBitmapPixels(void* bitmap, int32_t left, int32_t top, int32_t width, int32_t height,
                      uint32_t* pixels);
// Sets a rectangle of a GDI+ bitmap, which must lie inside it, to opaque
// pixels of 0xRRGGBB (`pixelsPerRow` apart, top row first) through one lock
// of its pixels. False when GDI+ gave no such rectangle.
bool WriteOpaquePixels(void* bitmap, int32_t left, int32_t top, int32_t width, int32_t height,
                       const uint32_t* pixels, int32_t pixelsPerRow);
// The same for pixels of 0xAARRGGBB, each with `alpha` or'ed in (0: their
// own alpha).
bool WriteBitmapPixels(void* bitmap, int32_t left, int32_t top, int32_t width, int32_t height,
                       const uint32_t* pixels, int32_t pixelsPerRow, uint32_t alpha);
// Sets a rectangle of a GDI+ bitmap, which must lie inside it, to the one
// opaque colour 0xRRGGBB through one lock of its pixels: what clearing it
// through a graphics gives, at a fraction of the cost under Wine. False when
// GDI+ gave no such rectangle.
bool FillOpaquePixels(void* bitmap, int32_t left, int32_t top, int32_t width, int32_t height,
                      uint32_t color);
// The image that GDI+ decodes from the file's bytes in memory (a GpImage,
// the caller's to dispose of); null when it cannot decode them.
void* DecodeImageBytes(const std::string& bytes);
// Saves a GDI+ image (a GpImage) through GDI+'s PNG encoder.
bool SaveImageAsPng(void* image, const std::string& path, std::string& error);

// Starts GDI+ for the host's own use (once per process; never ended on
// linux, where libgdiplus must not be shut down).
void StartHostGdiplus();

// linux: points fontconfig at the project's configuration, which adds the
// Tahoma of fonts-wine, unless FONTCONFIG_FILE is set already. Call before
// GDI+ draws any text. Nothing on win32, where the font is in the prefix.
void UseProjectFonts();

}  // namespace sim
