#include "gauge/gauge_bitmap_file.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/file_paths.h"
#include "base/message_text.h"
#include "gauge/gauge_files.h"

namespace sim {

namespace {

// Calls `seen` with each name in the folder until it returns true.
template <typename Seen>
void ForEachName(const std::string& folder, Seen seen) {
  const std::string where = folder.empty() ? std::string(".") : folder;
#ifdef _WIN32
  const std::u16string units = Utf16FromUtf8(where);
  const std::wstring wide(units.begin(), units.end());
  _WDIR* directory = _wopendir(wide.c_str());
  if (directory == nullptr) return;
  while (const _wdirent* entry = _wreaddir(directory)) {
    const std::wstring name = entry->d_name;
    if (seen(Utf8FromUtf16(std::u16string(name.begin(), name.end())))) break;
  }
  _wclosedir(directory);
#else
  DIR* directory = opendir(where.c_str());
  if (directory == nullptr) return;
  while (const dirent* entry = readdir(directory)) {
    if (seen(std::string(entry->d_name))) break;
  }
  closedir(directory);
#endif
}

}  // namespace

bool BitmapFolder::Find(const std::string& name, std::string& path, bool& otherCase) {
  if (files_ != nullptr) {
    const std::string wanted = folder_ + name;
    const int index = files_->Find(wanted);
    if (index < 0) return false;
    // Every system reads these names in any case, as the simulator does.
    path = files_->Names()[static_cast<size_t>(index)];
    otherCase = false;
    return true;
  }
  // The folder's own listing decides, on a system that ignores case too, so
  // that both report a name written in another case alike.
  if (!listed_) {
    listed_ = true;
    ForEachName(folder_, [&](const std::string& entry) {
      names_.insert(entry);
      lowered_.emplace(Lowered(entry), entry);
      return false;
    });
  }
  otherCase = false;
  if (names_.count(name) != 0) {
    path = folder_ + name;
    return true;
  }
  const auto other = lowered_.find(Lowered(name));
  if (other == lowered_.end()) return false;
  otherCase = true;
  path = folder_ + other->second;
  return true;
}

namespace {

// What keeps the bitmap whose first bytes are `header` (`got` of them) from
// being decoded; empty when nothing does, with its declared size.
std::string HeaderProblem(const unsigned char (&header)[26], size_t got, int32_t& width,
                          int32_t& height) {
  auto word = [&](size_t at, size_t bytes) {
    uint32_t value = 0;
    for (size_t i = bytes; i-- > 0;) value = (value << 8) | header[at + i];
    return value;
  };
  if (got < 2 || header[0] != 'B' || header[1] != 'M')
    return "the file is not a Windows bitmap (it does not start with BM)";
  const uint32_t infoSize = got >= 18 ? word(14, 4) : 0;
  int64_t wide = 0;
  int64_t high = 0;
  if (infoSize == 12 && got >= 22) {
    wide = word(18, 2);
    high = word(20, 2);
  } else if (infoSize >= 40 && got >= 26) {
    wide = static_cast<int32_t>(word(18, 4));
    high = static_cast<int32_t>(word(22, 4));  // negative for rows from the top
  } else {
    return "the bitmap's header is cut short or of an unknown kind";
  }
  if (high < 0) high = -high;
  if (wide < 1 || high < 1 || wide > kLargestBitmapSide || high > kLargestBitmapSide)
    return "the bitmap is not 1 to 4096 pixels a side";
  width = static_cast<int32_t>(wide);
  height = static_cast<int32_t>(high);
  return "";
}

}  // namespace

std::string BitmapFileProblem(const std::string& path, int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  std::string reason;
  std::FILE* file = OpenInputFile(path, reason);
  if (file == nullptr) return reason;
  unsigned char header[26] = {};
  const size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  return HeaderProblem(header, got, width, height);
}

std::string BitmapFileProblem(const GaugeFiles* files, const std::string& name, int32_t& width,
                              int32_t& height) {
  if (files == nullptr) return BitmapFileProblem(name, width, height);
  width = 0;
  height = 0;
  std::string bytes;
  std::string reason;
  if (!files->Read(name, bytes, reason)) return reason;
  unsigned char header[26] = {};
  const size_t got = std::min(bytes.size(), sizeof header);
  std::memcpy(header, bytes.data(), got);
  return HeaderProblem(header, got, width, height);
}

}  // namespace sim
