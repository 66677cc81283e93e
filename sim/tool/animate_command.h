// velmara-sim animate: frames of the scope as an animated GIF.
#pragma once

namespace sim {

// argv holds the arguments after "animate". Answers the exit code.
int AnimateCommand(int argc, const char* const* argv);

}  // namespace sim
