// The files of one gauge folder or archive, read-only: what a gauge loader
// reads a gauge's XML and bitmaps from, wherever they lie.
#pragma once

#include <string>
#include <vector>

namespace sim {

// The most a gauge's file may hold, in a folder or an archive.
constexpr size_t kLargestGaugeFilePart = 16u << 20;  // bytes

// The bytes of the regular file at `path` (UTF-8), at most `limit` of them;
// false with the reason, which names the path, when it cannot be read or
// holds more.
bool ReadFileUpTo(const std::string& path, size_t limit, std::string& bytes, std::string& reason);

// `name` with '/' for every '\' between its folders.
std::string WithForwardSlashes(std::string name);

class GaugeFiles {
 public:
  virtual ~GaugeFiles() = default;
  // The folder or archive, as messages name it.
  virtual const std::string& Where() const = 0;
  // The files' names, '/' between folders, as the folder or archive
  // spells them.
  virtual const std::vector<std::string>& Names() const = 0;
  // The bytes of the file `name` ('/' or '\' between folders), in any
  // case; false with the reason when there is none or it cannot be read.
  virtual bool Read(const std::string& name, std::string& bytes, std::string& reason) const = 0;
  // The index in Names() of `name`, in any case; -1 when there is none.
  int Find(const std::string& name) const;
};

}  // namespace sim
