// The command line of velmara-sim render, animate and traffic: options from
// the option table, then the module and output file names.
#pragma once

#include <string>

#include "session/frame_request.h"

namespace sim {

enum class FrameCommand { kRender, kAnimate, kTraffic };

// The defaults of the command, before any option.
FrameRequest DefaultFrameRequest(FrameCommand command);

// Reads the arguments after the command's name into `request`. False with
// `error` set to one line naming the option or argument at fault.
bool ParseFrameRequest(FrameCommand command, int argc, const char* const* argv,
                       FrameRequest& request, std::string& error);

// The module file next to the running program (velmara.dll or velmara.so).
std::string ModuleBesideProgram();

}  // namespace sim
