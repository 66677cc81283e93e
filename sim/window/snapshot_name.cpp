#include "window/snapshot_name.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace sim {

std::string SnapshotPath(const std::string& folder, const std::string& gauge, std::string& error,
                         const std::string& extension) {
  namespace fs = std::filesystem;
  std::error_code code;
  fs::create_directories(folder, code);
  if (!fs::is_directory(folder, code)) {
    error = folder + " is not a folder";
    return std::string();
  }
  std::string name;
  for (char c : gauge.substr(0, 64)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    name.push_back(plain ? c : '_');
  }
  if (name.empty()) name = "gauge";
  for (int32_t number = 1; number <= 9999; ++number) {
    char file[96];
    std::snprintf(file, sizeof file, "%s-%03d%.16s", name.c_str(), number, extension.c_str());
    // Forward slashes: printed for the user, and read by Windows as well.
    const std::string path = folder + "/" + file;
    // symlink_status: a link, even one to nothing, is a file not to write through.
    if (!fs::exists(fs::symlink_status(path, code))) return path;
  }
  error = "every snapshot name in " + folder + " is taken";
  return std::string();
}

}  // namespace sim
