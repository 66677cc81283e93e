#include "tool/panel_window_command.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "session/gauge_panel_session.h"
#include "tool/command_report.h"

namespace sim {

namespace {

constexpr int kExitInterrupted = 130;  // as a shell reports SIGINT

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

}  // namespace

const char kWindowOptionsUsage[] =
    "\nwindow options (without OUTPUT):\n"
    "  --scale 1|2|fit           the window at the gauge's size, twice it, or as large\n"
    "                            as the screen allows (default 1); resizing keeps the\n"
    "                            gauge's aspect\n"
    "  --speed FACTOR            simulated seconds per second, 0.125 to 64 (default 1)\n"
    "  --paused                  start with simulated time held (space runs it)\n"
    "keys: Esc or q quit, space pause, + - time faster or slower, s save a PNG into\n"
    "out/, r read the gauge again (also done when its file changes), F1 the keys\n";

bool ParseWindowOption(int argc, const char* const* argv, int& i, PanelWindowOptions& options,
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
      options.scale = WindowScale::kOne;
    else if (value == "2")
      options.scale = WindowScale::kTwo;
    else if (value == "fit")
      options.scale = WindowScale::kFit;
    else
      error = "--scale: expected 1, 2 or fit, got \"" + value + "\"";
    return true;
  }
  if (!ParseNumber(value.c_str(), 0.125, 64.0, options.speed))
    error = "--speed: expected a number from 0.125 to 64, got \"" + value + "\"";
  return true;
}

int RunPanelInWindow(const PanelRunOptions& run, const PanelWindowOptions& window) {
  GaugePanelSession session;
  std::string error;
  if (!session.Start(run, error)) return ReportFailure("panel", error);
  const WindowReport report = RunPanelWindow(session, window);
  switch (report.end) {
    case WindowEnd::kNoDisplay:
      return ReportFailure("panel", "no display: set DISPLAY, or give an OUTPUT file");
    case WindowEnd::kFailed:
      return ReportFailure("panel", report.error);
    case WindowEnd::kInterrupted:
    case WindowEnd::kClosed:
      break;
  }
  if (report.seconds > 0.0) {
    std::printf(
        "panel: %lld pictures in %.1f s, %.1f per second; %lld of the gauge, %.1f per "
        "second; %.1f s of simulated time, x%.2g\n",
        static_cast<long long>(report.frames), report.seconds, report.frames / report.seconds,
        static_cast<long long>(report.updates), report.updates / report.seconds, report.simulated,
        report.simulated / report.seconds);
  }
  return report.end == WindowEnd::kInterrupted ? kExitInterrupted : 0;
}

}  // namespace sim
