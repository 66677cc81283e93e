#include "commands/panel_window_command.h"

#include <cstdio>

#include "commands/command_report.h"
#include "session/gauge_panel_session.h"

namespace sim {

namespace {

constexpr int kExitInterrupted = 130;  // as a shell reports SIGINT

}  // namespace

int RunPanelInWindow(const PanelRunOptions& run, const PanelWindowOptions& window) {
  GaugePanelSession session;
  std::string error;
  if (!session.Start(run, error)) return ReportFailure("panel", error);
  return RunPanelInWindow(session, window);
}

int RunPanelInWindow(PanelSession& session, const PanelWindowOptions& window) {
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
    std::fflush(stdout);  // said when the window has ended, before the process's own teardown
  }
  return report.end == WindowEnd::kInterrupted ? kExitInterrupted : 0;
}

}  // namespace sim
