// velmara-sim panel without an OUTPUT: the gauge in a window on the desktop.
#pragma once

#include <string>

#include "session/panel_run.h"
#include "window/panel_window.h"

namespace sim {

// Reads the window's option at argv[i] (and its value, moving i on).
// False when argv[i] is none of them; `error` is set when it is one but its
// value is wrong.
bool ParseWindowOption(int argc, const char* const* argv, int& i, PanelWindowOptions& options,
                       std::string& error);
// The window's options for the command's usage.
extern const char kWindowOptionsUsage[];

// Runs the gauge in a window and answers the exit code: 0 when the window
// was closed, 1 without a display or when the gauge cannot run, 130 after
// SIGINT.
int RunPanelInWindow(const PanelRunOptions& run, const PanelWindowOptions& window);

}  // namespace sim
