#include "tool/panel_command.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gauge/gauge_xml.h"
#include "render/gif_writer.h"
#include "render/output_file.h"
#include "session/panel_run.h"
#include "tool/command_report.h"
#include "tool/frame_request.h"
#include "tool/panel_window_command.h"
#include "tool/progress_bar.h"

namespace sim {

namespace {

constexpr const char kUsage[] =
    "usage: velmara-sim panel [MODULE] GAUGE.xml [OUTPUT.png|OUTPUT.gif] [OPTIONS]\n"
    "Runs an XML gauge as the simulator's panel does, without a window: its scripts\n"
    "18 times a simulated second, its custom-drawn element drawn by MODULE on every\n"
    "update, the rest by the host. Writes the last update as a PNG, or every update\n"
    "(every K-th with --every) as an animated GIF. Faults of the gauge go to stderr\n"
    "as FILE:LINE:COLUMN: error|warning: MESSAGE.\n"
    "MODULE is velmara.so or velmara.dll; without it, the one beside velmara-sim.\n"
    "Without OUTPUT the gauge runs in a window: see the window's options below.\n"
    "\noptions:\n"
    "  --input EVENTS            mouse events, a file or - for standard input; one a\n"
    "                            line: TIME KIND [X Y], TIME in seconds from the start,\n"
    "                            KIND move, left, right, left-release, wheel-up,\n"
    "                            wheel-down or leave, X Y in gauge pixels\n"
    "  --seconds N               how long to run, 0 to 3600 (default: until the last\n"
    "                            event and one second more)\n"
    "  --every K                 a GIF shows every K-th update, 1 to 1000 (default 1)\n"
    "  --trace                   print every change of a local variable:\n"
    "                            SECONDS gauge|module L:NAME VALUE\n"
    "  --scenario default|none|FILE\n"
    "                            traffic of the built-in scenario (default), none, or a\n"
    "                            JSON scenario file\n"
    "  --time SECONDS            how far the scenario has flown at the start (default 0)\n"
    "  --help                    this text\n";

constexpr double kLongestSession = 3600.0;
constexpr int32_t kMostGifFrames = 20000;
constexpr int32_t kLargestGifSide = 4096;

bool EndsWith(const std::string& text, const char* end) {
  const size_t length = std::strlen(end);
  if (text.size() < length) return false;
  for (size_t i = 0; i < length; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - length + i])) != end[i])
      return false;
  }
  return true;
}

bool Real(const char* text, double low, double high, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && errno != ERANGE && std::isfinite(value) && value >= low &&
         value <= high;
}

bool ReadAll(const std::string& path, std::string& text, std::string& error) {
  std::FILE* file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = path + ": cannot read";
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
    error = path + ": cannot read";
  return read;
}

struct PanelRequest {
  PanelRunOptions run;
  std::string outputPath;
  std::string inputPath;
  double seconds = -1.0;
  int32_t every = 1;
  bool trace = false;
  bool gif = false;
  sim::PanelWindowOptions window;
};

// False with `error` naming the argument at fault; `help` when --help.
bool Parse(int argc, const char* const* argv, PanelRequest& request, bool& help,
           std::string& error) {
  std::vector<std::string> positional;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      help = true;
      return true;
    }
    if (argument == "--trace") {
      request.trace = true;
      continue;
    }
    if (argument.empty() || argument[0] != '-' || argument == "-") {
      positional.push_back(argument);
      continue;
    }
    if (ParseWindowOption(argc, argv, i, request.window, error)) {
      if (!error.empty()) return false;
      continue;
    }
    const bool known = argument == "--input" || argument == "--seconds" || argument == "--every" ||
                       argument == "--scenario" || argument == "--time";
    if (!known) return error = "unknown option " + argument, false;
    if (i + 1 >= argc) return error = argument + ": needs a value", false;
    const char* value = argv[++i];
    double number = 0.0;
    if (argument == "--input") {
      if (*value == '\0') return error = "--input: expected a file or -", false;
      request.inputPath = value;
    } else if (argument == "--seconds") {
      if (!Real(value, 0.0, kLongestSession, number))
        return error = std::string("--seconds: expected a number from 0 to 3600, got \"") + value +
                       "\"",
               false;
      request.seconds = number;
    } else if (argument == "--every") {
      if (!Real(value, 1.0, 1000.0, number) || number != std::floor(number))
        return error = std::string("--every: expected a whole number from 1 to 1000, got \"") +
                       value + "\"",
               false;
      request.every = static_cast<int32_t>(number);
    } else if (argument == "--scenario") {
      if (*value == '\0') return error = "--scenario: expected default, none or a file name", false;
      request.run.traffic.scenario = value;
    } else if (argument == "--time") {
      if (!Real(value, 0.0, 1e7, number))
        return error =
                   std::string("--time: expected a number from 0 to 1e+07, got \"") + value + "\"",
               false;
      request.run.traffic.time = number;
    }
  }
  // Without OUTPUT: the window.
  if (!positional.empty() && positional.size() <= 2 && EndsWith(positional.back(), ".xml")) {
    request.run.gaugePath = positional.back();
    request.run.modulePath = positional.size() == 2 ? positional[0] : ModuleBesideProgram();
    if (!request.inputPath.empty() || request.seconds >= 0.0)
      return error = "--input and --seconds need an OUTPUT", false;
    return true;
  }
  if (positional.size() < 2)
    return error = "expected [MODULE] GAUGE.xml OUTPUT.png|OUTPUT.gif", false;
  if (positional.size() > 3)
    return error = "unexpected argument " + positional[3] +
                   " (expected [MODULE] GAUGE.xml OUTPUT.png|OUTPUT.gif)",
           false;
  request.outputPath = positional.back();
  request.run.gaugePath = positional[positional.size() - 2];
  request.run.modulePath = positional.size() == 3 ? positional[0] : ModuleBesideProgram();
  request.gif = EndsWith(request.outputPath, ".gif");
  if (!request.gif && !EndsWith(request.outputPath, ".png"))
    return error = "the output must be a .png or a .gif, got " + request.outputPath, false;
  return true;
}

}  // namespace

int PanelCommand(int argc, const char* const* argv) {
  PanelRequest request;
  bool help = false;
  std::string error;
  if (!Parse(argc, argv, request, help, error)) return ReportUsage("panel", error);
  if (help) {
    std::fputs(kUsage, stdout);
    std::fputs(kWindowOptionsUsage, stdout);
    return 0;
  }
  if (request.outputPath.empty()) {
    request.run.trace = request.trace ? stdout : nullptr;
    return RunPanelInWindow(request.run, request.window);
  }

  std::vector<GaugeEvent> events;
  if (!request.inputPath.empty()) {
    std::string text;
    if (!ReadAll(request.inputPath, text, error)) return ReportFailure("panel", error);
    GaugeDiagnostics eventDiagnostics(request.inputPath == "-" ? "<stdin>" : request.inputPath);
    const bool parsed = ParseGaugeEvents(text, events, eventDiagnostics);
    for (const GaugeDiagnostic& diagnostic : eventDiagnostics.All())
      std::fprintf(stderr, "%s\n", eventDiagnostics.Line(diagnostic).c_str());
    if (!parsed) return ReportFailure("panel", "the events cannot be read");
  }
  double seconds = request.seconds;
  if (seconds < 0.0) seconds = (events.empty() ? 0.0 : events.back().time) + 1.0;
  seconds = std::min(seconds, kLongestSession);
  const int64_t updates = std::max<int64_t>(1, std::llround(seconds * kGaugeUpdatesPerSecond));

  // The output is checked, and its folder written to, before any update;
  // the picture goes into a temporary file until it is complete.
  OutputFile output;
  if (!output.Prepare(request.outputPath, request.gif ? ImageType::kGif : ImageType::kPng, error))
    return ReportFailure("panel", error);
  request.run.trace = request.trace ? stdout : nullptr;
  PanelRun run;
  const bool started = run.Start(request.run, error);
  run.PrintNewDiagnostics(stderr);
  if (!started) return ReportFailure("panel", error);
  for (const std::string& warning : run.Warnings()) ReportWarning("panel", warning);
  run.SetEvents(std::move(events));

  const GaugeModel& model = run.Runtime().Model();
  GifWriter gif;
  if (request.gif) {
    if (model.width > kLargestGifSide || model.height > kLargestGifSide)
      return ReportFailure("panel", "an animation is at most 4096x4096, the gauge is " +
                                        std::to_string(model.width) + "x" +
                                        std::to_string(model.height));
    if (updates / request.every > kMostGifFrames)
      return ReportFailure("panel", "more than " + std::to_string(kMostGifFrames) +
                                        " frames: choose fewer --seconds or a larger --every");
    if (!gif.Open(output.NarrowTemporaryPath(), model.width, model.height, error))
      return ReportFailure("panel", error);
  }
  ProgressBar progress("panel", static_cast<int32_t>(std::min<int64_t>(updates, INT32_MAX)));
  std::vector<uint32_t> pixels;
  bool good = true;
  for (int64_t update = 1; update <= updates && good; ++update) {
    progress.Show(static_cast<int32_t>(update));
    if (const int signal = OutputFile::StopSignal()) {
      gif.Discard();
      return 128 + signal;
    }
    const bool frame = request.gif ? (update - 1) % request.every == 0 : update == updates;
    good = run.Step(frame, error);
    if (good && frame && request.gif) {
      // Each frame shows until the next, the last until the session's end.
      const int64_t shown = std::min<int64_t>(request.every, updates - update + 1);
      run.Painter().ReadPixels(pixels);
      good = gif.AddFrame(pixels, static_cast<double>(shown) / kGaugeUpdatesPerSecond, error);
    }
    run.PrintNewDiagnostics(stderr);
  }
  progress.End();
  if (request.gif) {
    if (!good || !gif.Close(error)) {
      gif.Discard();
      return ReportFailure("panel", error);
    }
  } else if (!good || !run.Painter().SavePng(output.TemporaryPath(), error)) {
    return ReportFailure("panel", error);
  }
  if (const int signal = OutputFile::StopSignal()) return 128 + signal;
  if (!output.Commit(error)) return ReportFailure("panel", error);
  PrintLine(request.outputPath);
  return 0;
}

}  // namespace sim
