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

  // Creates the file and writes the header. False with `error` set on
  // failure.
  bool Open(const std::string& path, int32_t width, int32_t height, std::string& error);
  // One frame of width * height pixels, 0xRRGGBB (the top byte ignored),
  // top row first, shown for `seconds` (above 0, at most 600). GIF counts in
  // hundredths of a second: each frame ends at its end time rounded, so that
  // the frames' delays add up to the time of them all (frames of 1/18 s
  // take 6 and 5 hundredths by turns), and none is shorter than one.
  bool AddFrame(const std::vector<uint32_t>& pixels, double seconds, std::string& error);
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
  double shownSeconds_ = 0.0;        // of the frames so far
  int64_t writtenCentiseconds_ = 0;  // their delays' sum
  std::vector<uint32_t> previous_;
  bool first_ = true;
};

}  // namespace sim
