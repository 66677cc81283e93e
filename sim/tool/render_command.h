// velmara-sim render: one frame of the scope into a PNG file.
#pragma once

namespace sim {

// argv holds the arguments after "render". Answers the exit code.
int RenderCommand(int argc, const char* const* argv);

}  // namespace sim
