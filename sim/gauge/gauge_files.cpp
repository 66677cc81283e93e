#include "gauge/gauge_files.h"

#include <cerrno>
#include <cstdio>

#include "base/ascii_text.h"
#include "base/file_paths.h"

namespace sim {

namespace {

// The name as compared: '/' between folders, in lower case.
std::string Compared(const std::string& name) {
  return Lowered(WithForwardSlashes(name));
}

}  // namespace

bool ReadFileUpTo(const std::string& path, size_t limit, std::string& bytes, std::string& reason) {
  std::FILE* file = OpenInputFile(path, reason);
  if (file == nullptr) {
    reason = path + ": cannot be opened: " + reason;
    return false;
  }
  bool tooLarge = false;
  const bool read = ReadUpTo(file, limit, bytes, tooLarge);
  const int error = errno;
  std::fclose(file);
  if (tooLarge) {
    reason = path + ": refused: it is larger than the limit of " + std::to_string(limit) + " bytes";
  } else if (!read) {
    reason = path + ": cannot be read: " + ErrnoReason(error);
  }
  return read;
}

std::string WithForwardSlashes(std::string name) {
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return name;
}

int GaugeFiles::Find(const std::string& name) const {
  const std::string wanted = Compared(name);
  const std::vector<std::string>& names = Names();
  for (size_t i = 0; i < names.size(); ++i) {
    if (Compared(names[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace sim
