#include "tool/render_command.h"

#include <cstdio>
#include <string>

#include "tool/command_report.h"
#include "tool/frame_request.h"
#include "tool/frame_run.h"

int RenderCommand(int argc, char** argv) {
  constexpr FrameCommand kCommand = FrameCommand::kRender;
  FrameRequest request = DefaultFrameRequest(kCommand);
  std::string error;
  if (!ParseFrameRequest(kCommand, argc, argv, request, error)) return ReportUsage("render", error);
  if (request.help) {
    std::fputs(FrameUsage(kCommand).c_str(), stdout);
    return 0;
  }

  FrameRun run;
  if (!run.Start(request, false, error)) return ReportFailure("render", error);
  const int32_t frames = run.FramesFor(request.frames);
  for (int32_t frame = 0; frame < frames; ++frame) {
    if (!run.DrawNext(error)) return ReportFailure("render", error);
  }
  for (const std::string& line : run.GaugeLog()) std::fprintf(stderr, "  %s\n", line.c_str());
  if (!run.Finish(error) || !run.Canvas().SavePng(request.outputPath, error))
    return ReportFailure("render", error);
  std::printf("%s\n", request.outputPath.c_str());
  return 0;
}
