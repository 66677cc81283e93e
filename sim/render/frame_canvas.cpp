#include "render/frame_canvas.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/file_paths.h"
#include "gdiplus_flat.h"
#include "gdiplus_lifetime.h"
#include "render/output_file.h"

#if defined(_WIN32)
#include <objbase.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// libgdiplus's own way to save into something other than a named file.
extern "C" Gdiplus::GpStatus GdipSaveImageToDelegate_linux(
    Gdiplus::GpImage* image, int (*getBytes)(Gdiplus::BYTE*, int, Gdiplus::BOOL),
    int (*putBytes)(Gdiplus::BYTE*, int), long (*seek)(int, int), void (*close)(), long (*size)(),
    const Gdiplus::CLSID* encoder, const Gdiplus::EncoderParameters* parameters);
// And to read an image from something other than a named file.
extern "C" Gdiplus::GpStatus GdipLoadImageFromDelegate_linux(
    int (*getHeader)(Gdiplus::BYTE*, int), int (*getBytes)(Gdiplus::BYTE*, int, Gdiplus::BOOL),
    int (*putBytes)(Gdiplus::BYTE*, int), long (*seek)(int, int), void (*close)(), long (*size)(),
    Gdiplus::GpImage** image);
#endif

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace sim {

namespace {

// GDI+'s PNG encoder, {557CF406-1A04-11D3-9A73-0000F81EF32E}.
CLSID PngEncoder() {
  CLSID id;
  id.Data1 = 0x557CF406;
  id.Data2 = 0x1A04;
  id.Data3 = 0x11D3;
  const unsigned char tail[8] = {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E};
  std::memcpy(id.Data4, tail, sizeof tail);
  return id;
}

// The picture's bytes go to a file the host opens, writes and closes
// itself, checking every step: GDI+'s own file writing does not report a
// write or close that fails (a full disk leaves a short file behind).
class PictureFile {
 public:
  PictureFile() = default;
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  bool Open(const std::string& path) {
    path_ = path;
#if defined(_WIN32)
    const std::u16string units = Utf16FromUtf8(path);
    file_ = CreateFileW(std::wstring(units.begin(), units.end()).c_str(), GENERIC_WRITE, 0, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) return Fail(LastSystemReason());
#else
    file_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file_ < 0) return Fail(ErrnoReason(errno));
#endif
    return true;
  }

  // Writes all of `data`; after a failure nothing more is written.
  bool Write(const unsigned char* data, size_t size) {
    while (reason_.empty() && size > 0) {
#if defined(_WIN32)
      const DWORD chunk = size > (DWORD{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(size);
      DWORD written = 0;
      if (WriteFile(file_, data, chunk, &written, nullptr) == 0 || written == 0)
        return Fail(LastSystemReason());
#else
      const ssize_t written = write(file_, data, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return Fail(written < 0 ? ErrnoReason(errno) : "nothing was written");
#endif
      data += written;
      size -= static_cast<size_t>(written);
      size_ += static_cast<uint64_t>(written);
    }
    return reason_.empty();
  }

  // Flushes and closes the file and checks that it holds every byte.
  bool Close(std::string& error) {
#if defined(_WIN32)
    if (file_ != INVALID_HANDLE_VALUE) {
      if (reason_.empty() && FlushFileBuffers(file_) == 0) Fail(LastSystemReason());
      LARGE_INTEGER length{};
      if (reason_.empty() &&
          (GetFileSizeEx(file_, &length) == 0 || static_cast<uint64_t>(length.QuadPart) != size_))
        Fail("the file holds fewer bytes than were written");
      if (CloseHandle(file_) == 0 && reason_.empty()) Fail(LastSystemReason());
      file_ = INVALID_HANDLE_VALUE;
    }
#else
    if (file_ >= 0) {
      struct stat status {};
      if (reason_.empty() &&
          (fstat(file_, &status) != 0 || static_cast<uint64_t>(status.st_size) != size_))
        Fail("the file holds fewer bytes than were written");
      if (close(file_) != 0 && reason_.empty()) Fail(ErrnoReason(errno));
      file_ = -1;
    }
#endif
    if (reason_.empty()) return true;
    error = "cannot write " + OutputNameFor(path_) + ": " + reason_;
    return false;
  }

  ~PictureFile() {
    std::string ignored;
    Close(ignored);
  }

 private:
  bool Fail(const std::string& reason) {
    if (reason_.empty()) reason_ = reason;
    return false;
  }

  std::string path_;
  std::string reason_;
  uint64_t size_ = 0;
#if defined(_WIN32)
  HANDLE file_ = INVALID_HANDLE_VALUE;
#else
  int file_ = -1;
#endif
};

#if defined(_WIN32)

// GDI+ encodes into a stream in memory, which the host then writes.
bool EncodePng(GpImage* image, const CLSID& encoder, PictureFile& file, std::string& error) {
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK || stream == nullptr) {
    error = "no memory for the picture";
    return false;
  }
  const GpStatus status = GdipSaveImageToStream(image, stream, &encoder, nullptr);
  bool written = false;
  HGLOBAL memory = nullptr;
  STATSTG stat{};
  if (status != Ok) {
    error = "GDI+ could not encode the picture (status " + std::to_string(status) + ")";
  } else if (stream->Stat(&stat, STATFLAG_NONAME) != S_OK ||
             GetHGlobalFromStream(stream, &memory) != S_OK) {
    error = "GDI+ gave no encoded picture";
  } else {
    const void* bytes = GlobalLock(memory);
    written = bytes != nullptr && file.Write(static_cast<const unsigned char*>(bytes),
                                             static_cast<size_t>(stat.cbSize.QuadPart));
    if (bytes != nullptr) GlobalUnlock(memory);
    if (bytes == nullptr) error = "GDI+ gave no encoded picture";
  }
  stream->Release();
  return written;
}

#else

// libgdiplus hands the encoded bytes to plain functions without a context:
// the file being written is the one of this thread's current save.
thread_local PictureFile* currentFile = nullptr;

int PutBytes(BYTE* data, int size) {
  if (currentFile == nullptr || size < 0) return -1;
  return currentFile->Write(data, static_cast<size_t>(size)) ? size : -1;
}
int GetNoBytes(BYTE*, int, BOOL) {
  return -1;
}
long SeekNowhere(int, int) {
  return -1;
}
void CloseNothing() {}
long NoSize() {
  return -1;
}

bool EncodePng(GpImage* image, const CLSID& encoder, PictureFile& file, std::string& error) {
  currentFile = &file;
  const GpStatus status = GdipSaveImageToDelegate_linux(image, GetNoBytes, PutBytes, SeekNowhere,
                                                        CloseNothing, NoSize, &encoder, nullptr);
  currentFile = nullptr;
  if (status == Ok) return true;
  error = "GDI+ could not encode the picture (status " + std::to_string(status) + ")";
  return false;
}

#endif

#if defined(_WIN32)

GpImage* DecodeImage(const std::string& bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (memory == nullptr) return nullptr;
  void* copy = GlobalLock(memory);
  if (copy == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(copy, bytes.data(), bytes.size());
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK || stream == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  GpImage* image = nullptr;
  if (GdipLoadImageFromStream(stream, &image) != Ok) image = nullptr;
  stream->Release();
  return image;
}

#else

// libgdiplus reads through plain functions without a context too: the
// bytes are those of this thread's current decode.
struct ReadBytes {
  const std::string* bytes = nullptr;
  size_t at = 0;
};
thread_local ReadBytes currentRead;

int GetHeader(BYTE* data, int size) {
  // The header is peeked at: the reading proper starts at the beginning.
  if (currentRead.bytes == nullptr || size < 0) return -1;
  const size_t count = std::min(static_cast<size_t>(size), currentRead.bytes->size());
  std::memcpy(data, currentRead.bytes->data(), count);
  return static_cast<int>(count);
}
int GetBytes(BYTE* data, int size, BOOL peek) {
  if (currentRead.bytes == nullptr || size < 0) return -1;
  const std::string& bytes = *currentRead.bytes;
  const size_t count = std::min(static_cast<size_t>(size), bytes.size() - currentRead.at);
  std::memcpy(data, bytes.data() + currentRead.at, count);
  if (!peek) currentRead.at += count;
  return static_cast<int>(count);
}
long SeekBytes(int offset, int whence) {
  if (currentRead.bytes == nullptr) return -1;
  const long size = static_cast<long>(currentRead.bytes->size());
  long base = 0;
  if (whence == SEEK_CUR) base = static_cast<long>(currentRead.at);
  if (whence == SEEK_END) base = size;
  const long to = base + offset;
  if (to < 0 || to > size) return -1;
  currentRead.at = static_cast<size_t>(to);
  return to;
}
int PutNoBytes(BYTE*, int) {
  return -1;
}
long BytesSize() {
  return currentRead.bytes == nullptr ? -1 : static_cast<long>(currentRead.bytes->size());
}

GpImage* DecodeImage(const std::string& bytes) {
  currentRead = ReadBytes{&bytes, 0};
  GpImage* image = nullptr;
  if (GdipLoadImageFromDelegate_linux(GetHeader, GetBytes, PutNoBytes, SeekBytes, CloseNothing,
                                      BytesSize, &image) != Ok)
    image = nullptr;
  currentRead = ReadBytes{};
  return image;
}

#endif

bool SaveImage(GpImage* image, const std::string& path, std::string& error) {
  PictureFile file;
  std::string encoded;
  const bool opened = file.Open(path);
  const bool good = opened && EncodePng(image, PngEncoder(), file, encoded);
  // The file's own failure, with the system's reason, says most.
  if (!file.Close(error)) return false;
  if (!good) error = encoded;
  return good;
}

constexpr int32_t kLargestSide = 16384;

}  // namespace

bool ReadBitmapPixels(void* bitmap, int32_t left, int32_t top, int32_t width, int32_t height,
                      uint32_t* pixels) {
  if (bitmap == nullptr || pixels == nullptr || width <= 0 || height <= 0) return false;
  GpBitmap* image = static_cast<GpBitmap*>(bitmap);
  // The rectangle in the format asked for, whatever the bitmap holds: GDI+
  // converts when its own differs. Rows lie Stride bytes apart, which may
  // be more than a row's pixels, or negative for a bitmap kept bottom up.
  const GpRect area{left, top, width, height};
  BitmapData data{};
  if (GdipBitmapLockBits(image, &area, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
    return false;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const int64_t stride = data.Stride;
  const bool whole = data.Scan0 != nullptr && data.Width == static_cast<UINT>(width) &&
                     data.Height == static_cast<UINT>(height) &&
                     static_cast<uint64_t>(stride < 0 ? -stride : stride) >= rowBytes;
  if (whole) {
    const BYTE* scan0 = static_cast<const BYTE*>(data.Scan0);
    if (stride == static_cast<int64_t>(rowBytes)) {
      std::memcpy(pixels, scan0, rowBytes * static_cast<size_t>(height));
    } else {
      for (int32_t y = 0; y < height; ++y)
        std::memcpy(pixels + static_cast<size_t>(y) * width, scan0 + y * stride, rowBytes);
    }
  }
  GdipBitmapUnlockBits(image, &data);
  return whole;
}

namespace {

// Locks a rectangle of a GDI+ bitmap, which must lie inside it, for
// writing 32-bit ARGB and calls `writeRow(row, y)` for each of its rows,
// top row first. False when GDI+ gave no such rectangle.
template <typename WriteRow>
bool WriteRows(void* bitmap, int32_t left, int32_t top, int32_t width, int32_t height,
               WriteRow writeRow) {
  if (bitmap == nullptr || width <= 0 || height <= 0) return false;
  GpBitmap* image = static_cast<GpBitmap*>(bitmap);
  const GpRect area{left, top, width, height};
  BitmapData data{};
  if (GdipBitmapLockBits(image, &area, ImageLockModeWrite, PixelFormat32bppARGB, &data) != Ok)
    return false;
  const int64_t stride = data.Stride;
  const bool whole =
      data.Scan0 != nullptr && data.Width == static_cast<UINT>(width) &&
      data.Height == static_cast<UINT>(height) &&
      static_cast<uint64_t>(stride < 0 ? -stride : stride) >= static_cast<uint64_t>(width) * 4;
  if (whole) {
    BYTE* scan0 = static_cast<BYTE*>(data.Scan0);
    for (int32_t y = 0; y < height; ++y)
      writeRow(reinterpret_cast<uint32_t*>(scan0 + y * stride), y);
  }
  GdipBitmapUnlockBits(image, &data);
  return whole;
}

}  // namespace

bool WriteOpaquePixels(void* bitmap, int32_t left, int32_t top, int32_t width, int32_t height,
                       const uint32_t* pixels, int32_t pixelsPerRow) {
  return WriteBitmapPixels(bitmap, left, top, width, height, pixels, pixelsPerRow, 0xFF000000u);
}

bool WriteBitmapPixels(void* bitmap, int32_t left, int32_t top, int32_t width, int32_t height,
                       const uint32_t* pixels, int32_t pixelsPerRow, uint32_t alpha) {
  if (pixels == nullptr || pixelsPerRow < width) return false;
  return WriteRows(bitmap, left, top, width, height, [&](uint32_t* row, int32_t y) {
    const uint32_t* source = pixels + static_cast<size_t>(y) * pixelsPerRow;
    for (int32_t x = 0; x < width; ++x) row[x] = source[x] | alpha;
  });
}

bool FillOpaquePixels(void* bitmap, int32_t left, int32_t top, int32_t width, int32_t height,
                      uint32_t color) {
  const uint32_t opaque = color | 0xFF000000u;
  return WriteRows(bitmap, left, top, width, height,
                   [&](uint32_t* row, int32_t) { std::fill(row, row + width, opaque); });
}

bool SaveImageAsPng(void* image, const std::string& path, std::string& error) {
  return SaveImage(static_cast<GpImage*>(image), path, error);
}

void* DecodeImageBytes(const std::string& bytes) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  StartHostGdiplus();
  return DecodeImage(bytes);
}

bool SavePixelsPng(const std::string& path, const uint32_t* pixels, int32_t width, int32_t height,
                   std::string& error) {
  if (pixels == nullptr || width <= 0 || height <= 0 || width > kLargestSide ||
      height > kLargestSide) {
    error = "no picture to save";
    return false;
  }
  StartHostGdiplus();
  // GDI+ reads the pixels where they are, as opaque ones.
  const INT kPixelFormat32bppRGB = 0x00022009;
  GpBitmap* bitmap = nullptr;
  if (GdipCreateBitmapFromScan0(width, height, width * 4, kPixelFormat32bppRGB,
                                reinterpret_cast<BYTE*>(const_cast<uint32_t*>(pixels)),
                                &bitmap) != Ok) {
    error = "GDI+ could not wrap the picture";
    return false;
  }
  const bool saved = SaveImage(bitmap, path, error);
  GdipDisposeImage(bitmap);
  return saved;
}

void StartHostGdiplus() {
  static const uintptr_t token = GdiplusLifetime::Start();
  (void)token;
}

void UseProjectFonts() {
#if !defined(_WIN32) && defined(VELMARA_FONTS_CONF)
  setenv("FONTCONFIG_FILE", VELMARA_FONTS_CONF, 0);
#endif
}

FrameCanvas::~FrameCanvas() {
  Destroy();
}

void FrameCanvas::ReadPixels(int32_t left, int32_t top, int32_t width, int32_t height,
                             std::vector<uint32_t>& pixels) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // The part inside the canvas, in 64 bits: the corner may be anywhere.
  const int64_t x0 = std::max<int64_t>(left, 0);
  const int64_t y0 = std::max<int64_t>(top, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{left} + width, width_);
  const int64_t y1 = std::min<int64_t>(int64_t{top} + height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  const int32_t insideWidth = static_cast<int32_t>(x1 - x0);
  const int32_t insideHeight = static_cast<int32_t>(y1 - y0);
  std::vector<uint32_t> inside(static_cast<size_t>(insideWidth) * insideHeight, 0);
  if (!ReadInside(static_cast<int32_t>(x0), static_cast<int32_t>(y0), insideWidth, insideHeight,
                  inside.data()))
    return;
  for (int32_t y = 0; y < insideHeight; ++y) {
    for (int32_t x = 0; x < insideWidth; ++x) {
      const size_t at =
          static_cast<size_t>(y0 - top + y) * width + static_cast<size_t>(x0 - left + x);
      pixels[at] = inside[static_cast<size_t>(y) * insideWidth + x] & 0x00FFFFFF;
    }
  }
}

#if defined(_WIN32)

bool FrameCanvas::Create(int32_t width, int32_t height, std::string& error) {
  Destroy();
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
    error = "element size out of range";
    return false;
  }
  StartHostGdiplus();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  if (dc == nullptr || dib == nullptr) {
    if (dib != nullptr) DeleteObject(dib);
    if (dc != nullptr) DeleteDC(dc);
    bits_ = nullptr;
    error = "no DIB section for the element";
    return false;
  }
  oldObject_ = SelectObject(dc, dib);
  std::memset(bits_, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  deviceContext_ = dc;
  bitmap_ = dib;
  width_ = width;
  height_ = height;
  return true;
}

void FrameCanvas::Destroy() {
  if (deviceContext_ != nullptr) {
    SelectObject(deviceContext_, static_cast<HGDIOBJ>(oldObject_));
    DeleteDC(deviceContext_);
  }
  if (bitmap_ != nullptr) DeleteObject(static_cast<HBITMAP>(bitmap_));
  deviceContext_ = nullptr;
  bitmap_ = nullptr;
  bits_ = nullptr;
  oldObject_ = nullptr;
  width_ = height_ = 0;
}

uint32_t FrameCanvas::Pixel(int32_t x, int32_t y) {
  if (bits_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  GdiFlush();
  const uint32_t* row = static_cast<const uint32_t*>(bits_) + static_cast<size_t>(y) * width_;
  return row[x] & 0x00FFFFFF;
}

void FrameCanvas::ReadPixels(std::vector<uint32_t>& pixels) {
  pixels.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  if (bits_ == nullptr) return;
  GdiFlush();
  const uint32_t* source = static_cast<const uint32_t*>(bits_);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = source[i] & 0x00FFFFFF;
}

bool FrameCanvas::ReadInside(int32_t left, int32_t top, int32_t width, int32_t height,
                             uint32_t* pixels) {
  if (bits_ == nullptr) return false;
  GdiFlush();
  const uint32_t* source = static_cast<const uint32_t*>(bits_);
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(pixels + static_cast<size_t>(y) * width,
                source + static_cast<size_t>(top + y) * width_ + left,
                static_cast<size_t>(width) * 4);
  }
  return true;
}

bool FrameCanvas::SavePng(const std::string& path, std::string& error) {
  if (bits_ == nullptr) {
    error = "no frame to save";
    return false;
  }
  GdiFlush();
  // GDI leaves the DIB's alpha bytes undefined: the copy is saved opaque.
  return SavePixelsPng(path, static_cast<const uint32_t*>(bits_), width_, height_, error);
}

#else

bool FrameCanvas::Create(int32_t width, int32_t height, std::string& error) {
  Destroy();
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
    error = "element size out of range";
    return false;
  }
  StartHostGdiplus();
  GpBitmap* bitmap = nullptr;
  GpGraphics* graphics = nullptr;
  HDC dc = nullptr;
  if (GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap) != Ok ||
      GdipGetImageGraphicsContext(bitmap, &graphics) != Ok ||
      GdipGraphicsClear(graphics, 0xFF000000) != Ok || GdipGetDC(graphics, &dc) != Ok) {
    if (graphics != nullptr) GdipDeleteGraphics(graphics);
    if (bitmap != nullptr) GdipDisposeImage(bitmap);
    error = "GDI+ made no bitmap for the element";
    return false;
  }
  bitmap_ = bitmap;
  graphics_ = graphics;
  deviceContext_ = dc;
  width_ = width;
  height_ = height;
  return true;
}

void FrameCanvas::Destroy() {
  if (graphics_ != nullptr) {
    if (deviceContext_ != nullptr)
      GdipReleaseDC(static_cast<GpGraphics*>(graphics_), deviceContext_);
    GdipDeleteGraphics(static_cast<GpGraphics*>(graphics_));
  }
  if (bitmap_ != nullptr) GdipDisposeImage(static_cast<GpBitmap*>(bitmap_));
  graphics_ = nullptr;
  bitmap_ = nullptr;
  deviceContext_ = nullptr;
  width_ = height_ = 0;
}

uint32_t FrameCanvas::Pixel(int32_t x, int32_t y) {
  if (bitmap_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  ARGB color = 0;
  GdipBitmapGetPixel(static_cast<GpBitmap*>(bitmap_), x, y, &color);
  return color & 0x00FFFFFF;
}

void FrameCanvas::ReadPixels(std::vector<uint32_t>& pixels) {
  pixels.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  if (bitmap_ == nullptr || !ReadBitmapPixels(bitmap_, 0, 0, width_, height_, pixels.data()))
    return;
  for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
}

bool FrameCanvas::ReadInside(int32_t left, int32_t top, int32_t width, int32_t height,
                             uint32_t* pixels) {
  return bitmap_ != nullptr && ReadBitmapPixels(bitmap_, left, top, width, height, pixels);
}

bool FrameCanvas::SavePng(const std::string& path, std::string& error) {
  if (bitmap_ == nullptr) {
    error = "no frame to save";
    return false;
  }
  return SaveImage(static_cast<GpBitmap*>(bitmap_), path, error);
}

#endif

}  // namespace sim
