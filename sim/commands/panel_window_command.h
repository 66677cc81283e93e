// velmara-sim panel without an OUTPUT: the gauge in a window on the desktop.
#pragma once

#include <string>

#include "session/panel_run.h"
#include "window/panel_window.h"

namespace sim {

// Runs the gauge in a window and answers the exit code: 0 when the window
// was closed, 1 without a display or when the gauge cannot run, 130 after
// SIGINT.
int RunPanelInWindow(const PanelRunOptions& run, const PanelWindowOptions& window);
// The same for a session started already (a whole panel).
int RunPanelInWindow(PanelSession& session, const PanelWindowOptions& window);

}  // namespace sim
