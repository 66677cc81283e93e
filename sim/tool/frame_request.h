// What velmara-sim render, animate and traffic are asked for, and the one
// command-line reader they share: options from the option table, then the
// module and output file names.
#pragma once

#include <cstdint>
#include <string>

#include "render/frame_settings.h"
#include "tool/tool_options.h"
#include "world/render_traffic.h"

namespace sim {

enum class FrameCommand { kRender, kAnimate, kTraffic };

struct FrameRequest {
  std::string modulePath;  // empty: the module beside the program
  std::string outputPath;
  FrameSettings settings;
  RenderTrafficOptions traffic;
  ToolOptions tool;
  int32_t frames = 1;
  // Simulated time between frames: with a tool, and always in an animation.
  double secondsPerFrame = 0.5;
  int32_t delayMilliseconds = 50;  // animation: how long each frame shows
  // The gauge whose element gives the drawing parameters not set by an
  // option; empty: the sample gauge. `presets`: no parameters object at
  // all, the module's own presets.
  std::string gaugePath;
  bool presets = false;
  bool help = false;  // --help was given: nothing else is read
};

// The defaults of the command, before any option.
FrameRequest DefaultFrameRequest(FrameCommand command);

// Reads the arguments after the command's name into `request`. False with
// `error` set to one line naming the option or argument at fault.
bool ParseFrameRequest(FrameCommand command, int argc, const char* const* argv,
                       FrameRequest& request, std::string& error);

// The module file next to the running program (velmara.dll or velmara.so).
std::string ModuleBesideProgram();

}  // namespace sim
