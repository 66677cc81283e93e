// What is wrong with a module file before the host tries to load it, in the
// same words for check, render and animate: missing, not a module at all, a
// module of the other target.
#pragma once

#include <string>

namespace sim {

// Empty when `path` may be a module of this host's target.
std::string ModuleFileProblem(const std::string& path);

}  // namespace sim
