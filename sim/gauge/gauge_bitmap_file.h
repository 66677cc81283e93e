// A gauge's bitmap files as the simulator on Windows finds them: a name is
// matched without regard to case, and a file is only handed to a decoder
// once its header says it is a Windows bitmap of a size a gauge may have.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace sim {

class GaugeFiles;

constexpr int32_t kLargestBitmapSide = 4096;

// A gauge's folder as its bitmaps are looked up in it: listed once, on the
// first look-up, however many images the gauge names.
class BitmapFolder {
 public:
  // `folder` is empty or ends in a separator.
  explicit BitmapFolder(std::string folder) : folder_(std::move(folder)) {}
  // The files of a folder or an archive, listed already; the path found is
  // the name there.
  // `folder` is then the gauge's folder among them, empty or ending in '/'.
  BitmapFolder(const GaugeFiles* files, std::string folder)
      : folder_(std::move(folder)), files_(files) {}

  // The file named `name`: the exact name, else the first in the listing
  // whose name differs from it in the case of ASCII letters only
  // (`otherCase` then true). False when neither is there.
  bool Find(const std::string& name, std::string& path, bool& otherCase);

 private:
  std::string folder_;
  const GaugeFiles* files_ = nullptr;
  bool listed_ = false;
  std::unordered_set<std::string> names_;
  std::unordered_map<std::string, std::string> lowered_;  // lowered name: the first such
};

// What keeps the file at `path` from being decoded as a gauge's bitmap:
// it must be a regular file that starts with "BM", has a header of a known
// kind and declares 1 to 4096 pixels a side. Empty when nothing does, with
// the declared size in `width` and `height`.
std::string BitmapFileProblem(const std::string& path, int32_t& width, int32_t& height);
// The same for the file `name` of `files`; with null `files`, the file at
// the path `name`.
std::string BitmapFileProblem(const GaugeFiles* files, const std::string& name, int32_t& width,
                              int32_t& height);

}  // namespace sim
