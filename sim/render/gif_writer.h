// An animated GIF89a file written frame by frame with giflib, looping for
// ever. Each frame has its own colour table from its own colours, and holds
// only the rectangle that changed since the frame before, the unchanged
// pixels in it transparent; so the scope's mostly still picture stays small.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct GifFileType;

namespace sim {

class GifWriter {
 public:
  GifWriter() = default;
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Creates the file and writes the header. `delayCentiseconds` is the time
  // each frame shows, 1 to 65535. False with `error` set on failure.
  bool Open(const std::string& path, int32_t width, int32_t height, int32_t delayCentiseconds,
            std::string& error);
  // One frame of width * height pixels, 0xRRGGBB (the top byte ignored),
  // top row first.
  bool AddFrame(const std::vector<uint32_t>& pixels, std::string& error);
  // Writes the trailer and closes the file.
  bool Close(std::string& error);
  // Closes and removes an unfinished file.
  void Discard();

 private:
  // giflib's output function: bytes to file_, failures remembered.
  static int Output(GifFileType* gif, const unsigned char* bytes, int count);
  // The error of a giflib call that failed, or of the writes it made.
  bool Failed(bool ok, std::string& error) const;
  // The system's reason for the failed write, or a plain word.
  std::string WriteReason() const;
  // Ends giflib's part and closes the file; true when every byte was written.
  bool CloseFile();

  FILE* file_ = nullptr;
  GifFileType* gif_ = nullptr;
  bool writeFailed_ = false;
  int writeError_ = 0;  // errno of the first write that failed
  std::string path_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t delay_ = 0;
  std::vector<uint32_t> previous_;
  bool first_ = true;
};

}  // namespace sim
