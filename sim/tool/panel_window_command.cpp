#include "tool/panel_window_command.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "render/frame_canvas.h"
#include "tool/command_report.h"
#include "tool/frame_request.h"
#include "tool/scope_panel_session.h"

namespace {

constexpr int kExitInterrupted = 130;  // as a shell reports SIGINT
constexpr double kLongestRun = 3600.0;

bool ParseNumber(const char* text, double low, double high, double& value) {
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text, &end);
  if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(parsed) || parsed < low ||
      parsed > high)
    return false;
  value = parsed;
  return true;
}

bool EndsWith(const std::string& text, const char* tail) {
  const size_t length = std::strlen(tail);
  return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

}  // namespace

const char kWindowOptionsUsage[] =
    "  --scale 1|2|fit   the window at the gauge's size, twice it, or as large as the\n"
    "                    screen allows (default 1); resizing keeps the gauge's aspect\n"
    "  --speed FACTOR    simulated seconds per second, 0.125 to 64 (default 1)\n"
    "  --paused          start with simulated time held (space runs it)\n";

bool ParseWindowOption(int argc, char** argv, int& i, sim::PanelWindowOptions& options,
                       std::string& error) {
  const std::string option = argv[i];
  if (option == "--paused") {
    options.paused = true;
    return true;
  }
  if (option != "--scale" && option != "--speed") return false;
  if (i + 1 >= argc) {
    error = option + ": needs a value";
    return true;
  }
  const std::string value = argv[++i];
  if (option == "--scale") {
    if (value == "1")
      options.scale = sim::WindowScale::kOne;
    else if (value == "2")
      options.scale = sim::WindowScale::kTwo;
    else if (value == "fit")
      options.scale = sim::WindowScale::kFit;
    else
      error = "--scale: expected 1, 2 or fit, got \"" + value + "\"";
    return true;
  }
  if (!ParseNumber(value.c_str(), 0.125, 64.0, options.speed))
    error = "--speed: expected a number from 0.125 to 64, got \"" + value + "\"";
  return true;
}

int RunPanelWindowCommand(sim::PanelSession& session, const sim::PanelWindowOptions& options) {
  const sim::WindowReport report = sim::RunPanelWindow(session, options);
  switch (report.end) {
    case sim::WindowEnd::kNoDisplay:
      return ReportFailure("panel", "no display: set DISPLAY, or give an OUTPUT file");
    case sim::WindowEnd::kFailed:
      return ReportFailure("panel", report.error);
    case sim::WindowEnd::kInterrupted:
    case sim::WindowEnd::kClosed:
      break;
  }
  if (report.seconds > 0.0) {
    std::printf("panel: %lld pictures in %.1f s, %.1f per second\n",
                static_cast<long long>(report.frames), report.seconds,
                report.frames / report.seconds);
  }
  return report.end == sim::WindowEnd::kInterrupted ? kExitInterrupted : 0;
}

namespace {

struct PanelArguments {
  std::string module;
  std::string gauge;
  std::string output;
  std::string input;
  double seconds = -1.0;  // headless: how long; below 0 until the last event plus one second
  RenderTrafficOptions traffic;
  sim::PanelWindowOptions window;
  bool help = false;
};

const char kPanelUsage[] =
    "usage: velmara-sim panel [MODULE] GAUGE.xml [OUTPUT.png] [OPTIONS]\n"
    "Runs a gauge in the simulated host. Without OUTPUT it opens a window: the mouse\n"
    "works the gauge's areas, and the keys are\n"
    "  Esc, q quit   space pause   + - time faster, slower   s save a PNG into out/\n"
    "  r read the gauge again (it is also read again when it changes)   F1 the keys\n"
    "With OUTPUT.png it runs without a window and writes the last update.\n"
    "options:\n"
    "  --scenario default|none|FILE   the traffic (default: the built-in scenario)\n"
    "  --time SECONDS    how far the scenario has flown at the start (default 0)\n"
    "  --input EVENTS    OUTPUT only: mouse events, one a line: TIME KIND [X Y]\n"
    "  --seconds N       OUTPUT only: how long to run (default: last event + 1 s)\n";

bool ParsePanelArguments(int argc, char** argv, PanelArguments& arguments, std::string& error) {
  std::vector<std::string> positional;
  for (int i = 0; i < argc && error.empty(); ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      arguments.help = true;
      return true;
    }
    if (argument.empty() || argument[0] != '-') {
      positional.push_back(argument);
      continue;
    }
    if (ParseWindowOption(argc, argv, i, arguments.window, error)) continue;
    if (argument != "--scenario" && argument != "--time" && argument != "--input" &&
        argument != "--seconds") {
      error = "unknown option " + argument;
      break;
    }
    if (i + 1 >= argc) {
      error = argument + ": needs a value";
      break;
    }
    const char* value = argv[++i];
    if (argument == "--scenario") {
      arguments.traffic.scenario = value;
    } else if (argument == "--input") {
      arguments.input = value;
    } else if (argument == "--time") {
      if (!ParseNumber(value, 0.0, 1e7, arguments.traffic.time))
        error = std::string("--time: expected a number from 0 to 1e7, got \"") + value + "\"";
    } else if (!ParseNumber(value, 0.0, kLongestRun, arguments.seconds)) {
      error = std::string("--seconds: expected a number from 0 to 3600, got \"") + value + "\"";
    }
  }
  if (!error.empty()) return false;
  size_t gauge = positional.size();
  for (size_t k = 0; k < positional.size() && gauge == positional.size(); ++k) {
    if (EndsWith(positional[k], ".xml") || EndsWith(positional[k], ".XML")) gauge = k;
  }
  if (gauge == positional.size()) {
    error = "missing the GAUGE.xml";
    return false;
  }
  if (gauge > 1 || positional.size() > gauge + 2) {
    error = "unexpected arguments (expected [MODULE] GAUGE.xml [OUTPUT.png])";
    return false;
  }
  arguments.module = gauge == 1 ? positional[0] : ModuleBesideProgram();
  arguments.gauge = positional[gauge];
  if (positional.size() == gauge + 2) arguments.output = positional[gauge + 1];
  if (arguments.output.empty() && (!arguments.input.empty() || arguments.seconds >= 0.0)) {
    error = "--input and --seconds need an OUTPUT";
    return false;
  }
  return true;
}

struct TimedEvent {
  double time = 0.0;
  sim::PanelMouse kind = sim::PanelMouse::kMove;
  int32_t x = 0;
  int32_t y = 0;
};

bool ReadEvents(const std::string& path, std::vector<TimedEvent>& events, std::string& error) {
  static const struct {
    const char* name;
    sim::PanelMouse kind;
  } kKinds[] = {
      {"move", sim::PanelMouse::kMove},        {"left", sim::PanelMouse::kLeft},
      {"right", sim::PanelMouse::kRight},      {"left-release", sim::PanelMouse::kLeftRelease},
      {"wheel-up", sim::PanelMouse::kWheelUp}, {"wheel-down", sim::PanelMouse::kWheelDown},
      {"leave", sim::PanelMouse::kLeave}};
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot read";
    return false;
  }
  std::string line;
  for (int32_t number = 1; std::getline(file, line); ++number) {
    std::istringstream words(line);
    std::string time, kind, x, y, extra;
    words >> time >> kind >> x >> y >> extra;
    if (time.empty() || time[0] == '#') continue;
    TimedEvent event;
    bool known = false;
    for (const auto& entry : kKinds) {
      if (kind == entry.name) {
        event.kind = entry.kind;
        known = true;
      }
    }
    double px = 0.0, py = 0.0;
    if (!ParseNumber(time.c_str(), 0.0, kLongestRun, event.time) || !known || !extra.empty() ||
        (!x.empty() &&
         (!ParseNumber(x.c_str(), -1e6, 1e6, px) || !ParseNumber(y.c_str(), -1e6, 1e6, py)))) {
      error = path + ":" + std::to_string(number) + ": expected TIME KIND [X Y], got \"" +
              line.substr(0, 80) + "\"";
      return false;
    }
    event.x = static_cast<int32_t>(std::floor(px));
    event.y = static_cast<int32_t>(std::floor(py));
    events.push_back(event);
  }
  return true;
}

// Without a window: every event at the first update at or after its time.
int RunHeadless(sim::PanelSession& session, const PanelArguments& arguments) {
  std::vector<TimedEvent> events;
  std::string error;
  if (!arguments.input.empty() && !ReadEvents(arguments.input, events, error))
    return ReportFailure("panel", error);
  double seconds = arguments.seconds;
  if (seconds < 0.0) {
    seconds = 0.0;
    for (const TimedEvent& event : events) seconds = std::max(seconds, event.time + 1.0);
  }
  constexpr double kUpdatePeriod = 1.0 / 18.0;
  const int64_t updates = static_cast<int64_t>(std::floor(seconds / kUpdatePeriod + 1e-9));
  size_t next = 0;
  for (int64_t update = 0; update <= updates; ++update) {
    const double due = update * kUpdatePeriod + 1e-9;
    bool delivered = false;
    for (; next < events.size() && events[next].time <= due; ++next) {
      session.Mouse(events[next].kind, events[next].x, events[next].y);
      delivered = true;
    }
    if (update > 0)
      session.Advance(kUpdatePeriod);
    else if (delivered)
      session.Advance(0.0);
  }
  const std::vector<uint32_t>& picture = session.Picture();
  if (!sim::SavePixelsPng(arguments.output, picture.data(), session.Width(), session.Height(),
                          error))
    return ReportFailure("panel", error);
  std::printf("%s\n", arguments.output.c_str());
  return 0;
}

}  // namespace

int PanelCommand(int argc, char** argv) {
  PanelArguments arguments;
  std::string error;
  if (!ParsePanelArguments(argc, argv, arguments, error)) return ReportUsage("panel", error);
  if (arguments.help) {
    std::fputs(kPanelUsage, stdout);
    std::fputs(kWindowOptionsUsage, stdout);
    return 0;
  }
  ScopePanelSession session;
  if (!session.Start(arguments.module, arguments.gauge, arguments.traffic, sim::FrameSettings(),
                     error))
    return ReportFailure("panel", error);
  if (!arguments.output.empty()) return RunHeadless(session, arguments);
  return RunPanelWindowCommand(session, arguments.window);
}
