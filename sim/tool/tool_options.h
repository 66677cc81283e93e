// The options of velmara-sim render that work a measuring tool through, as
// a user at the gauge would, and the run of frames with them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gauge/aircraft_placement.h"
#include "host/simulated_host.h"
#include "render/frame_canvas.h"
#include "render/frame_settings.h"
#include "traffic/world.h"

namespace sim {

struct ToolOptions {
  int32_t tool = 0;  // 0 none, else the gauge's tool number 1 to 4
  std::vector<std::string> picks;
  std::vector<DesignPoint> points;
  double secondsPerFrame = 0.5;
};

// One option and its value; false when the option is not one of these or
// its value does not parse.
bool ParseToolOption(const std::string& name, const char* value, ToolOptions& options);
// False with `error` set when a tool lacks the aircraft or points it needs,
// or picks and points come without a tool.
bool CheckToolOptions(const ToolOptions& options, std::string& error);

// Draws the frames of the loaded host's element. With a tool the gauge works
// it through, the world (which may be null: no traffic) flying on between
// frames, and at least as many frames are drawn as the tool takes to show
// its result; what the gauge and the module said to each other goes to
// `report`. False with `error` set on failure.
bool RunToolFrames(SimulatedHost& host, FrameCanvas& canvas, const FrameSettings& settings,
                   int32_t frames, const ToolOptions& options, World* world, FILE* report,
                   std::string& error);

}  // namespace sim
