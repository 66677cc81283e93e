// A CAB archive of gauges, read in memory with libmspack and never
// unpacked onto the disk. An archive is outside input: one that is
// damaged, or beyond the bounds below, or names a file outside itself
// ("..", an absolute path), is refused with its name and why.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gauge/gauge_files.h"

struct mscab_decompressor;
struct mscabd_cabinet;
struct mscabd_file;

namespace sim {

// The size budget of an archive: real gauge archives hold a few dozen
// files of some megabytes.
constexpr size_t kLargestCabArchive = 64u << 20;    // bytes of the archive
constexpr size_t kLargestCabContents = 256u << 20;  // bytes its files declare, all together
constexpr size_t kMostCabFiles = 1024;
// A file's size at most kLargestGaugeFilePart.

// libmspack reads and writes "files" through the system given to it; here
// each is a string in memory, and the name it opens is a pointer to one.
struct CabMemoryFile {
  const std::string* input = nullptr;  // read from
  std::string* output = nullptr;       // written to, up to `limit` bytes
  size_t limit = 0;
};

class CabArchive : public GaugeFiles {
 public:
  // The archive in `bytes`; `where` names it in messages. Null with the
  // reason when it is refused.
  static std::unique_ptr<CabArchive> Open(std::string where, std::string bytes,
                                          std::string& reason);
  // The archive at `path` (UTF-8).
  static std::unique_ptr<CabArchive> OpenFile(const std::string& path, std::string& reason);
  ~CabArchive() override;

  const std::string& Where() const override { return where_; }
  const std::vector<std::string>& Names() const override { return names_; }
  bool Read(const std::string& name, std::string& bytes, std::string& reason) const override;

 private:
  CabArchive() = default;

  std::string where_;
  std::string bytes_;
  CabMemoryFile input_;  // bytes_, as libmspack opens it
  mscab_decompressor* decompressor_ = nullptr;
  mscabd_cabinet* cabinet_ = nullptr;
  std::vector<std::string> names_;
  std::vector<mscabd_file*> files_;  // beside names_
};

}  // namespace sim
