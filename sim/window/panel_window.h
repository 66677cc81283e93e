// A window on the desktop that runs a panel session as a pilot would meet
// it: the gauge drawn at the window's size, simulated time running with the
// clock on the wall, and the mouse, keys (window/panel_keys.h) and the
// gauge file all live. It lays its overlays over the gauge and works the
// session; SDL itself is in window/sdl_video.h.
//
// The gauge file is read again by itself when it changes; a gauge that no
// longer reads leaves the last good one running, its errors in a status
// line and on stderr.
#pragma once

#include <cstdint>
#include <string>

#include "window/panel_session.h"

namespace sim {

enum class WindowScale { kOne, kTwo, kFit };

struct PanelWindowOptions {
  WindowScale scale = WindowScale::kOne;
  double speed = 1.0;   // simulated seconds per second on the wall
  bool paused = false;  // start with simulated time held
  std::string snapshotFolder = "out";
  bool watch = false;      // start with the watch of the gauge's variables open
  std::string recordPath;  // record the session from its start into this file; empty: none
};

enum class WindowEnd {
  kClosed,       // the window was closed or quit by a key
  kInterrupted,  // SIGINT
  kNoDisplay,    // no display to open a window on
  kFailed,       // the window could not be made; see `error`
};

struct WindowReport {
  WindowEnd end = WindowEnd::kClosed;
  std::string error;
  int64_t frames = 0;      // pictures shown
  int64_t updates = 0;     // new pictures of the gauge
  double seconds = 0.0;    // on the wall, from the first picture to the last
  double simulated = 0.0;  // seconds of simulated time over them
};

// Runs the window until it is closed. While time runs, the session advances
// by the time on the wall times the speed, at most 60 times a second and no
// more often than its updates fall due (18 times a second at speed 1,
// each just after one is due); the window is
// drawn again only when its picture or what lies over it changes, and
// waits for events in between. The gauge is drawn at the window's size.
WindowReport RunPanelWindow(PanelSession& session, const PanelWindowOptions& options);

// The speed factors the + and - keys step through.
double FasterSpeed(double speed);
double SlowerSpeed(double speed);

}  // namespace sim
