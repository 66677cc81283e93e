// The options of velmara-sim render that bring traffic onto the scope and
// work a measuring tool through, as a user at the gauge would; and the run
// of frames with them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gauge/aircraft_placement.h"
#include "host/simulated_host.h"
#include "render/frame_canvas.h"
#include "render/frame_settings.h"

namespace sim {

struct ToolOptions {
  bool withTraffic = false;  // a scenario was named, or a tool needs one
  std::string scenarioPath;  // empty: the built-in default scenario
  double secondsPerFrame = 0.5;
  int32_t tool = 0;  // 0 none, else the gauge's tool number 1 to 4
  std::vector<std::string> picks;
  std::vector<DesignPoint> points;
};

// One option and its value; false when the option is not one of these or
// its value does not parse.
bool ParseToolOption(const std::string& name, const char* value, ToolOptions& options);
// False with `error` set when the tool lacks the aircraft or points it needs.
bool CheckToolOptions(const ToolOptions& options, std::string& error);

// Loads the module with the scenario's world attached, creates the element
// and draws the frames, the gauge working the tool; at least as many frames
// as the tool takes to show its result. Reports what the gauge and the
// module said to each other on `report`. False with `error` on failure.
bool RunToolFrames(SimulatedHost& host, const std::string& modulePath, FrameCanvas& canvas,
                   const FrameSettings& settings, int32_t frames, const ToolOptions& options,
                   FILE* report, std::string& error);

}  // namespace sim
