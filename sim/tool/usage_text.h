// The --help text of render, animate and traffic, made from the option table.
#pragma once

#include <string>

#include "tool/frame_command.h"

namespace sim {

std::string FrameUsage(FrameCommand command);

}  // namespace sim
