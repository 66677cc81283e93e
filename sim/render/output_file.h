// An output file written safely: the picture goes to a temporary file in
// the same folder and is renamed over the output only when complete, so
// that a failure, Ctrl-C or SIGTERM leaves the earlier file as it was and
// nothing half-written. An existing file is replaced only when it is an
// image of the same type, never a module or anything else a user keeps.
#pragma once

#include <string>

namespace sim {

enum class ImageType { kPng, kGif };

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Checks what is at `path` and creates the temporary file beside it,
  // removed again on SIGINT, SIGTERM, SIGHUP or SIGPIPE (the program then exits with
  // 128 + the signal's number). False with `error` naming the file and the
  // system's reason.
  bool Prepare(const std::string& path, ImageType type, std::string& error);
  // Where to write the picture; a name in the system's encoding for the C
  // library's fopen on win32, where it is the temporary file's short name.
  const std::string& TemporaryPath() const { return temporary_; }
  const std::string& NarrowTemporaryPath() const { return narrowTemporary_; }
  // Renames the temporary file over the output.
  bool Commit(std::string& error);
  // Removes the temporary file, leaving the output as it was.
  void Discard();

  // The signal that asked the program to stop, or 0. On linux the handler
  // removes the temporary file and exits at once; on win32 it runs on a
  // thread of its own while the file is still open, so the command checks
  // this between frames, discards its output and exits with 128 + signal.
  static int StopSignal();

 private:
  std::string path_;
  std::string temporary_;
  std::string narrowTemporary_;
};

// The output a message should name for `path`: the file the user asked for
// when `path` is the temporary file being written for it, else `path`.
std::string OutputNameFor(const std::string& path);

}  // namespace sim
