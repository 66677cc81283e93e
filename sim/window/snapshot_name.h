// The names of the window's snapshots.
#pragma once

#include <string>

namespace sim {

// A free name for a snapshot of `gauge` in `folder`: "NAME-NNN.png" (or
// another `extension`) with the first number that names no file at all, so
// no file is ever overwritten. Empty with `error` set when the folder cannot
// be had.
std::string SnapshotPath(const std::string& folder, const std::string& gauge, std::string& error,
                         const std::string& extension = ".png");

}  // namespace sim
