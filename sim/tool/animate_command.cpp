#include "tool/animate_command.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "host/file_paths.h"
#include "render/gif_writer.h"
#include "render/output_file.h"
#include "session/frame_run.h"
#include "tool/command_report.h"
#include "tool/frame_request.h"
#include "tool/progress_bar.h"

namespace sim {

int AnimateCommand(int argc, const char* const* argv) {
  FrameRequest request;
  if (const std::optional<int> done =
          ReadRequest(FrameCommand::kAnimate, "animate", argc, argv, request))
    return *done;
  std::string error;

  // The output is checked, and its folder written to, before any frame;
  // the animation goes into the temporary file until it is complete.
  OutputFile output;
  if (!output.Prepare(request.outputPath, ImageType::kGif, error))
    return ReportFailure("animate", error);
  FrameRun run;
  if (!run.Start(request, true, error)) return ReportFailure("animate", error);
  for (const std::string& warning : run.Warnings()) ReportWarning("animate", warning);
  const int32_t frames = run.FramesFor(request.frames);
  GifWriter gif;
  // The writer's own words name the temporary file; the user is told of
  // the output and the system's reason.
  const auto writeFailure = [&]() {
    const std::string reason = ErrnoReason(errno);
    gif.Discard();
    return ReportFailure("animate", "cannot write " + request.outputPath + ": " + reason);
  };
  if (!gif.Open(output.NarrowTemporaryPath(), request.settings.width, request.settings.height,
                error)) {
    return writeFailure();
  }
  ProgressBar progress("animate", frames);
  std::vector<uint32_t> pixels;
  for (int32_t frame = 0; frame < frames; ++frame) {
    progress.Show(frame);
    if (const int signal = OutputFile::StopSignal()) {
      gif.Discard();
      return 128 + signal;
    }
    if (!run.DrawNext(error)) {
      progress.End();
      gif.Discard();
      return ReportFailure("animate", error);
    }
    run.Canvas().ReadPixels(pixels);
    if (!gif.AddFrame(pixels, request.delayMilliseconds / 1000.0, error)) return writeFailure();
  }
  progress.End();
  for (const std::string& line : run.GaugeLog()) std::fprintf(stderr, "  %s\n", line.c_str());
  if (!gif.Close(error)) return writeFailure();
  if (const int signal = OutputFile::StopSignal()) return 128 + signal;
  if (!output.Commit(error)) return ReportFailure("animate", error);
  PrintLine(request.outputPath);
  return 0;
}

}  // namespace sim
