#include "commands/panel_command.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/file_paths.h"
#include "base/message_text.h"
#include "base/number_text.h"
#include "cockpit/cockpit_session.h"
#include "commands/command_report.h"
#include "commands/frame_command.h"
#include "commands/frame_file.h"
#include "commands/panel_window_command.h"
#include "gauge/gauge_xml.h"
#include "session/panel_run.h"
#include "session/tool_moves.h"

namespace sim {

namespace {

constexpr double kLongestSession = kLatestEventTime;  // events and sessions alike
constexpr int32_t kMostGifFrames = 20000;
constexpr int32_t kLargestGifSide = 4096;

bool ReadAll(const std::string& path, std::string& text, std::string& error) {
  std::string reason;
  std::FILE* file = path == "-" ? stdin : OpenInputFile(path, reason);
  if (file == nullptr) {
    error = "cannot read " + path + ": " + reason;
    return false;
  }
  // An events file is read whole; one this large is not a session.
  constexpr size_t kLargestEvents = 64u << 20;
  bool tooLarge = false;
  const bool read = ReadUpTo(file, kLargestEvents, text, tooLarge);
  if (file != stdin) std::fclose(file);
  if (tooLarge)
    error = path + ": larger than " + std::to_string(kLargestEvents) + " bytes";
  else if (!read)
    error = "cannot read " + path + ": " + ErrnoReason(errno);
  return read;
}

struct PanelRequest {
  PanelRunOptions run;
  // Of a whole panel: run.gaugePath is then its panel.cfg.
  bool panelConfig = false;
  CockpitOptions cockpit;
  PanelOptions options;
  std::string outputPath;
  bool gif = false;
};

// The positional arguments: [MODULE] GAUGE.xml [OUTPUT]. False with `error`
// naming the argument at fault.
bool ReadPositional(const CommandLine& line, PanelRequest& request, std::string& error) {
  const std::vector<std::string>& positional = line.positional;
  request.options = line.panel;
  request.run.traffic = line.frame.traffic;
  request.run.gaugeSize = line.panel.gaugeSize;
  constexpr char kExpected[] = "[MODULE] GAUGE.xml|PANEL.cfg [OUTPUT.png|OUTPUT.gif]";
  // Without OUTPUT: the window.
  if (!positional.empty() && positional.size() <= 2 &&
      (EndsWithIgnoringCase(positional.back(), ".xml") ||
       EndsWithIgnoringCase(positional.back(), ".cfg"))) {
    if (positional.size() == 2 && !CheckModuleArgument(positional[0], kExpected, error))
      return false;
    request.run.gaugePath = positional.back();
    request.run.modulePath = positional.size() == 2 ? positional[0] : ModuleBesideProgram();
    return CheckOptionsApply(line, kForPanel | kForWindow, error);
  }
  if (positional.size() < 2)
    return error = "expected [MODULE] GAUGE.xml|PANEL.cfg OUTPUT.png|OUTPUT.gif", false;
  if (positional.size() > 3)
    return error = "unexpected argument " + positional[3] +
                   " (expected [MODULE] GAUGE.xml|PANEL.cfg OUTPUT.png|OUTPUT.gif)",
           false;
  request.outputPath = positional.back();
  request.run.gaugePath = positional[positional.size() - 2];
  request.run.modulePath = positional.size() == 3 ? positional[0] : ModuleBesideProgram();
  request.gif = EndsWithIgnoringCase(request.outputPath, ".gif");
  if (!request.gif && !EndsWithIgnoringCase(request.outputPath, ".png")) {
    error = "the output must be a .png or a .gif, got " + request.outputPath;
    // Arguments in another order: say which comes where.
    if (EndsWithIgnoringCase(request.outputPath, ".xml"))
      error += std::string(" (the gauge? the OUTPUT comes after it: ") + kExpected + ")";
    else if (EndsWithIgnoringCase(request.outputPath, ".cfg"))
      error += std::string(" (the panel? the OUTPUT comes after it: ") + kExpected + ")";
    else if (EndsWithIgnoringCase(request.outputPath, ".so") ||
             EndsWithIgnoringCase(request.outputPath, ".dll"))
      error += std::string(" (a module? it comes first: ") + kExpected + ")";
    return false;
  }
  if (positional.size() == 3 && !CheckModuleArgument(positional[0], kExpected, error)) return false;
  return CheckOptionsApply(line, kForPanel | kForPanelFile | (request.gif ? kForPanelGif : 0),
                           error);
}

// Whether the frames fit an animation, when one is asked for; false with
// `error` when they do not.
bool CheckGifSize(const PanelRequest& request, const FrameFileRequest& output, int64_t updates,
                  int32_t width, int32_t height, std::string& error) {
  if (!request.gif) return true;
  const char* what = request.panelConfig ? "the panel" : "the gauge";
  if (width > kLargestGifSide || height > kLargestGifSide)
    return error = std::string("an animation is at most 4096x4096, ") + what + " is " +
                   std::to_string(width) + "x" + std::to_string(height),
           false;
  if (updates / output.every > kMostGifFrames)
    return error = "more than " + std::to_string(kMostGifFrames) +
                   " frames: choose fewer --seconds or a larger --every",
           false;
  return true;
}

// Each update of the gauge is a frame; the faults it finds are printed as
// they come.
class PanelFrames : public FrameSource {
 public:
  explicit PanelFrames(PanelRun& run) : run_(&run) {}
  bool Draw(int64_t, bool kept, std::string& error) override {
    const bool drawn = run_->Step(kept, error);
    run_->PrintNewDiagnostics(stderr);
    return drawn;
  }
  void ReadPixels(std::vector<uint32_t>& pixels) override { run_->Painter().ReadPixels(pixels); }
  bool SavePng(const std::string& path, std::string& error) override {
    return run_->Painter().SavePng(path, error);
  }

 private:
  PanelRun* run_;
};

// Each update of the whole panel is a frame.
class CockpitFrames : public FrameSource {
 public:
  explicit CockpitFrames(CockpitRun& run) : run_(&run) {}
  bool Draw(int64_t, bool kept, std::string& error) override {
    const bool drawn = run_->Step(kept, error);
    run_->PrintNewDiagnostics(stderr);
    return drawn;
  }
  void ReadPixels(std::vector<uint32_t>& pixels) override { pixels = run_->Picture(); }
  bool SavePng(const std::string& path, std::string& error) override {
    return run_->SavePng(path, error);
  }

 private:
  CockpitRun* run_;
};

// The options of a panel.cfg's run; false with `error` when they were given
// for one gauge.
bool ReadPanelConfigOptions(const CommandLine& line, PanelRequest& request, std::string& error) {
  const PanelOptions& options = line.panel;
  request.panelConfig = EndsWithIgnoringCase(request.run.gaugePath, ".cfg");
  if (!request.panelConfig) {
    if (!options.panelWindow.empty() || !options.gaugesFolder.empty())
      return error = "--window and --gauges are for a PANEL.cfg, not for one gauge", false;
    return true;
  }
  // A panel.cfg gives each gauge its size.
  if (options.gaugeSize.width > 0)
    return error = "--size is for one gauge; a PANEL.cfg gives each gauge its size", false;
  CockpitOptions& cockpit = request.cockpit;
  cockpit.modulePath = request.run.modulePath;
  cockpit.panelPath = request.run.gaugePath;
  cockpit.window = options.panelWindow;
  cockpit.gaugesFolder = options.gaugesFolder.empty() ? SampleGaugesFolder() : options.gaugesFolder;
  cockpit.traffic = request.run.traffic;
  // The other windows are there for the gauges' key events to open.
  cockpit.allWindows = true;
  return true;
}

}  // namespace

int PanelCommand(int argc, const char* const* argv) {
  CommandLine line;
  if (const std::optional<int> done = ReadCommandLine(Command::kPanel, argc, argv, line))
    return *done;
  PanelRequest request;
  std::string error;
  if (!ReadPositional(line, request, error) || !ReadPanelConfigOptions(line, request, error))
    return ReportUsage("panel", error);
  request.run.trace = request.options.trace ? stdout : nullptr;
  request.cockpit.trace = request.run.trace;
  if (request.outputPath.empty()) {
    request.run.traffic.flightgearWindow = true;
    request.cockpit.traffic.flightgearWindow = true;
    if (request.panelConfig) {
      CockpitSession session;
      if (!session.Start(request.cockpit, error)) return ReportFailure("panel", error);
      return RunPanelInWindow(session, request.options.window);
    }
    return RunPanelInWindow(request.run, request.options.window);
  }

  std::vector<GaugeEvent> events;
  const std::string& inputPath = request.options.inputPath;
  if (!inputPath.empty()) {
    std::string text;
    if (!ReadAll(inputPath, text, error)) return ReportFailure("panel", error);
    GaugeDiagnostics eventDiagnostics(inputPath == "-" ? "<stdin>" : inputPath);
    const bool parsed = ParseGaugeEvents(text, events, eventDiagnostics);
    eventDiagnostics.Print(stderr);
    if (!parsed) return ReportFailure("panel", "the events cannot be read");
  }
  double seconds =
      request.options.seconds.value_or((events.empty() ? 0.0 : events.back().time) + 1.0);
  seconds = std::min(seconds, kLongestSession);
  const int64_t updates = std::max<int64_t>(1, std::llround(seconds * kGaugeUpdatesPerSecond));
  // The session ends with its last update, which --seconds rounds to a
  // whole update: an event after it is refused, never dropped.
  const double lastUpdate = static_cast<double>(updates) / kGaugeUpdatesPerSecond;
  if (request.options.seconds && !events.empty() && events.back().time > lastUpdate + 1e-9)
    return ReportFailure("panel", "the events run until " + NumberText(events.back().time) +
                                      " s, after the last update of --seconds " +
                                      NumberText(*request.options.seconds) + ", at " +
                                      NumberText(lastUpdate) + " s");

  // The output is checked, and its folder written to, before any update.
  FrameFileRequest output;
  output.outputPath = request.outputPath;
  output.type = request.gif ? ImageType::kGif : ImageType::kPng;
  output.every = request.options.every;
  output.frameSeconds = 1.0 / kGaugeUpdatesPerSecond;
  FrameFile file("panel");
  if (!file.Prepare(output, error)) return ReportFailure("panel", error);
  if (request.panelConfig) {
    CockpitRun run;
    const bool started = run.Start(request.cockpit, error);
    run.PrintNewDiagnostics(stderr);
    if (!started) return ReportFailure("panel", error);
    for (const std::string& warning : run.Warnings()) ReportWarning("panel", warning);
    run.SetEvents(std::move(events));
    if (!CheckGifSize(request, output, updates, run.Width(), run.Height(), error))
      return ReportFailure("panel", error);
    file.SetSize(run.Width(), run.Height());
    CockpitFrames frames(run);
    return file.Write(frames, updates);
  }
  PanelRun run;
  const bool started = run.Start(request.run, error);
  run.PrintNewDiagnostics(stderr);
  if (!started) return ReportFailure("panel", error);
  for (const std::string& warning : run.Warnings()) ReportWarning("panel", warning);
  run.SetEvents(std::move(events));

  const GaugeModel& model = run.Runtime().Model();
  if (!CheckGifSize(request, output, updates, model.width, model.height, error))
    return ReportFailure("panel", error);
  file.SetSize(model.width, model.height);
  PanelFrames frames(run);
  return file.Write(frames, updates);
}

}  // namespace sim
