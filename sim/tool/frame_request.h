// What velmara-sim render and animate are asked for, and the one option
// parser both share: every number parsed strictly, every problem naming the
// option and the value.
#pragma once

#include <cstdint>
#include <string>

#include "render/frame_settings.h"
#include "tool/render_traffic.h"
#include "tool/tool_options.h"

enum class FrameCommand { kRender, kAnimate };

struct FrameRequest {
  std::string modulePath;  // empty: the module beside the program
  std::string outputPath;
  sim::FrameSettings settings;
  RenderTrafficOptions traffic;
  sim::ToolOptions tool;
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
bool ParseFrameRequest(FrameCommand command, int argc, char** argv, FrameRequest& request,
                       std::string& error);

// The command's usage: its arguments and every option with its default.
std::string FrameUsage(FrameCommand command);

// The module file next to the running program (velmara.dll or velmara.so).
std::string ModuleBesideProgram();
