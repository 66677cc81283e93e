#include "tool/animate_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "animation/gif_writer.h"
#include "tool/command_report.h"
#include "tool/frame_request.h"
#include "tool/frame_run.h"
#include "tool/progress_bar.h"

int AnimateCommand(int argc, char** argv) {
  constexpr FrameCommand kCommand = FrameCommand::kAnimate;
  FrameRequest request = DefaultFrameRequest(kCommand);
  std::string error;
  if (!ParseFrameRequest(kCommand, argc, argv, request, error))
    return ReportUsage("animate", error);
  if (request.help) {
    std::fputs(FrameUsage(kCommand).c_str(), stdout);
    return 0;
  }

  FrameRun run;
  if (!run.Start(request, true, error)) return ReportFailure("animate", error);
  const int32_t frames = run.FramesFor(request.frames);
  sim::GifWriter gif;
  // GIF counts in hundredths of a second.
  if (!gif.Open(request.outputPath, request.settings.width, request.settings.height,
                (request.delayMilliseconds + 5) / 10, error)) {
    return ReportFailure("animate", error);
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
  if (!drawn || !run.Finish(error) || !gif.Close(error)) {
    gif.Discard();
    return ReportFailure("animate", error);
  }
  std::printf("%s\n", request.outputPath.c_str());
  return 0;
}
