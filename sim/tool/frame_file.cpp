#include "tool/frame_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include "host/file_paths.h"
#include "render/gif_writer.h"
#include "tool/command_report.h"
#include "tool/progress_bar.h"

namespace sim {

bool FrameFile::Prepare(const FrameFileRequest& request, std::string& error) {
  request_ = request;
  return output_.Prepare(request.outputPath, request.type, error);
}

int FrameFile::WriteFailure(int reason) {
  // The writer's own words name the temporary file; the user is told of
  // the output and the system's reason.
  return ReportFailure(command_,
                       "cannot write " + request_.outputPath + ": " + ErrnoReason(reason));
}

int FrameFile::Write(FrameSource& source, int64_t frames) {
  const bool gif = request_.type == ImageType::kGif;
  const int32_t every = std::max<int32_t>(1, request_.every);
  std::string error;
  GifWriter animation;
  if (gif && !animation.Open(output_.NarrowTemporaryPath(), request_.width, request_.height, error))
    return WriteFailure(errno);
  std::vector<uint32_t> pixels;
  {
    const int32_t total = static_cast<int32_t>(std::min<int64_t>(frames, INT32_MAX));
    ProgressBar progress(command_, total > 1 ? total : 0);
    for (int64_t frame = 0; frame < frames; ++frame) {
      progress.Show(static_cast<int32_t>(std::min<int64_t>(frame, INT32_MAX)));
      if (const int signal = OutputFile::StopSignal()) {
        animation.Discard();
        return 128 + signal;
      }
      const bool kept = gif ? frame % every == 0 : frame == frames - 1;
      if (!source.Draw(frame, kept, error)) {
        progress.End();
        animation.Discard();
        return ReportFailure(command_, error);
      }
      if (!gif || !kept) continue;
      source.ReadPixels(pixels);
      const int64_t shown = std::min<int64_t>(every, frames - frame);
      if (!animation.AddFrame(pixels, static_cast<double>(shown) * request_.frameSeconds, error)) {
        const int reason = errno;
        progress.End();
        animation.Discard();
        return WriteFailure(reason);
      }
    }
  }
  source.Finish();
  if (gif) {
    if (!animation.Close(error)) {
      const int reason = errno;
      animation.Discard();
      return WriteFailure(reason);
    }
  } else if (!source.SavePng(output_.TemporaryPath(), error)) {
    return ReportFailure(command_, error);
  }
  if (const int signal = OutputFile::StopSignal()) return 128 + signal;
  if (!output_.Commit(error)) return ReportFailure(command_, error);
  PrintLine(request_.outputPath);
  return 0;
}

}  // namespace sim
