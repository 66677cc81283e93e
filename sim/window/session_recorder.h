// A recording of a window's session: every event the session delivered
// (mouse events and values set in the watch), each with the time of the
// update that took it, written as an events file that `panel GAUGE OUTPUT
// --input FILE` replays at the same updates.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sim {

// The first line of every recording: a file that starts with it may be
// written over by another recording; any other file is left alone.
extern const char kRecordingHeader[];

class SessionRecorder {
 public:
  SessionRecorder() = default;
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Starts a recording of the gauge at `gaugePath` into `path`. False with
  // `error` when the file cannot be written, or is there and no recording.
  bool Start(const std::string& path, const std::string& gaugePath, std::string& error);
  bool Active() const { return file_ != nullptr; }
  const std::string& Path() const { return path_; }
  int64_t Events() const { return events_; }
  // Lines as the session gave them, written at once. False with `error`
  // when one could not be written or lies past what an events file holds;
  // the recording has ended then.
  bool Write(const std::vector<std::string>& lines, std::string& error);
  // Ends the recording; false with `error` when its end could not be written.
  bool Stop(std::string& error);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  int64_t events_ = 0;
};

}  // namespace sim
