#include "window/session_recorder.h"

#include <cerrno>
#include <cstdlib>

#include "base/file_paths.h"
#include "gauge/gauge_events.h"

namespace sim {

const char kRecordingHeader[] = "# velmara-sim panel: a session recorded in the window";

namespace {

// Whether the file at `path` is one to write over: none there, or a
// recording of ours.
bool MayWrite(const std::string& path, std::string& error) {
  const PathKind kind = KindOfPath(path);
  if (kind == PathKind::kMissing) return true;
  if (kind != PathKind::kFile) {
    error = path + " is not a file";
    return false;
  }
  std::string reason;
  std::FILE* file = OpenInputFile(path, reason);
  if (file == nullptr) {
    error = "cannot read " + path + ": " + reason;
    return false;
  }
  std::string start(sizeof kRecordingHeader - 1, '\0');
  start.resize(std::fread(&start[0], 1, start.size(), file));
  std::fclose(file);
  if (start == kRecordingHeader) return true;
  error = path + " is there and is no recording: it is left as it is";
  return false;
}

}  // namespace

SessionRecorder::~SessionRecorder() {
  std::string error;
  Stop(error);
}

bool SessionRecorder::Start(const std::string& path, const std::string& gaugePath,
                            std::string& error) {
  std::string ignored;
  Stop(ignored);
  if (!MayWrite(path, error)) return false;
  file_ = OpenFile(path, "wb");
  if (file_ == nullptr) {
    error = "cannot write " + path + ": " + ErrnoReason(errno);
    return false;
  }
  path_ = path;
  events_ = 0;
  std::fprintf(file_,
               "%s\n# of %s; each event at the time of the update that took it.\n"
               "# Replayed at the same updates: velmara-sim panel GAUGE OUTPUT.png --input FILE "
               "--trace\n",
               kRecordingHeader, gaugePath.c_str());
  if (std::fflush(file_) != 0) {
    error = "cannot write " + path + ": " + ErrnoReason(errno);
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  return true;
}

bool SessionRecorder::Write(const std::vector<std::string>& lines, std::string& error) {
  if (file_ == nullptr || lines.empty()) return true;
  for (const std::string& line : lines) {
    // The time leads each line; an events file reads none past its limits.
    const double time = std::strtod(line.c_str(), nullptr);
    if (time > kLatestEventTime || events_ >= static_cast<int64_t>(kMostGaugeEvents)) {
      std::string ignored;
      Stop(ignored);
      error = "the recording is full: an events file holds " + std::to_string(kMostGaugeEvents) +
              " events up to " + std::to_string(static_cast<int>(kLatestEventTime)) + " s";
      return false;
    }
    std::fprintf(file_, "%s\n", line.c_str());
    ++events_;
  }
  if (std::fflush(file_) == 0 && !std::ferror(file_)) return true;
  error = "cannot write " + path_ + ": " + ErrnoReason(errno);
  std::fclose(file_);
  file_ = nullptr;
  return false;
}

bool SessionRecorder::Stop(std::string& error) {
  if (file_ == nullptr) return true;
  const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (written && closed) return true;
  error = "cannot write " + path_ + ": " + ErrnoReason(errno);
  return false;
}

}  // namespace sim
