#include "tool/render_command.h"

#include <cstdio>
#include <string>

#include "render/output_file.h"
#include "session/frame_run.h"
#include "tool/command_report.h"
#include "tool/frame_command.h"
#include "tool/progress_bar.h"

namespace sim {

int RenderCommand(int argc, const char* const* argv) {
  FrameRequest request;
  if (const std::optional<int> done = ReadRequest(Command::kRender, "render", argc, argv, request))
    return *done;
  std::string error;

  // The output is checked, and its folder written to, before any frame.
  OutputFile output;
  if (!output.Prepare(request.outputPath, ImageType::kPng, error))
    return ReportFailure("render", error);
  FrameRun run;
  if (!run.Start(request, false, error)) return ReportFailure("render", error);
  for (const std::string& warning : run.Warnings()) ReportWarning("render", warning);
  const int32_t frames = run.FramesFor(request.frames);
  {
    ProgressBar progress("render", frames > 1 ? frames : 0);
    for (int32_t frame = 0; frame < frames; ++frame) {
      progress.Show(frame);
      if (const int signal = OutputFile::StopSignal()) return 128 + signal;
      if (!run.DrawNext(error)) {
        progress.End();
        return ReportFailure("render", error);
      }
    }
  }
  for (const std::string& line : run.GaugeLog()) std::fprintf(stderr, "  %s\n", line.c_str());
  if (!run.Canvas().SavePng(output.TemporaryPath(), error)) return ReportFailure("render", error);
  if (const int signal = OutputFile::StopSignal()) return 128 + signal;
  if (!output.Commit(error)) return ReportFailure("render", error);
  PrintLine(request.outputPath);
  return 0;
}

}  // namespace sim
