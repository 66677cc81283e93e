#include "tool/animate_command.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "animation/gif_writer.h"
#include "host/file_paths.h"
#include "render/output_file.h"
#include "tool/command_report.h"
#include "tool/frame_request.h"
#include "tool/frame_run.h"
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
  // GIF counts in hundredths of a second.
  if (!gif.Open(output.NarrowTemporaryPath(), request.settings.width, request.settings.height,
                (request.delayMilliseconds + 5) / 10, error)) {
    return ReportFailure("animate", "cannot write " + request.outputPath + ": " + error);
  }
  ProgressBar progress("animate", frames);
  std::vector<uint32_t> pixels;
  bool drawn = true;
  for (int32_t frame = 0; frame < frames && drawn; ++frame) {
    progress.Show(frame);
    drawn = run.DrawNext(error);
    if (drawn) {
      run.Canvas().ReadPixels(pixels);
      drawn = gif.AddFrame(pixels, error);
    }
  }
  progress.End();
  for (const std::string& line : run.GaugeLog()) std::fprintf(stderr, "  %s\n", line.c_str());
  if (!drawn || !gif.Close(error) || !output.Commit(error)) {
    gif.Discard();
    return ReportFailure("animate", error);
  }
  PrintLine(request.outputPath);
  return 0;
}

}  // namespace sim
