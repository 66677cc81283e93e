// velmara-sim panel without an OUTPUT: the gauge in a window on the desktop.
#pragma once

#include <string>

#include "window/panel_session.h"
#include "window/panel_window.h"

// Reads the window's option at argv[i] (and its value, moving i on).
// False when argv[i] is none of them; `error` is set when it is one but its
// value is wrong.
bool ParseWindowOption(int argc, char** argv, int& i, sim::PanelWindowOptions& options,
                       std::string& error);
// The window's options for a command's usage.
extern const char kWindowOptionsUsage[];

// Runs the session in a window and answers the exit code: 0 when the window
// was closed, 1 without a display, 130 after SIGINT.
int RunPanelWindowCommand(sim::PanelSession& session, const sim::PanelWindowOptions& options);

// velmara-sim panel [MODULE] GAUGE.xml [OUTPUT.png] [OPTIONS].
int PanelCommand(int argc, char** argv);
