#include "host/module_diagnosis.h"

#include <cerrno>
#include <cstdio>

#include "host/file_paths.h"
#include "host/module_exports.h"

namespace sim {

std::string ModuleFileProblem(const std::string& path) {
  switch (KindOfPath(path)) {
    case PathKind::kFolder:
      return path + " is a folder, not a module";
    case PathKind::kMissing:
    case PathKind::kOther:
    case PathKind::kFile:
      break;
  }
  switch (ModuleFileKindOf(path)) {
    case ModuleFileKind::kMissing: {
      std::FILE* file = OpenFile(path, "rb");
      const std::string reason = file == nullptr ? ErrnoReason(errno) : "not readable";
      if (file != nullptr) std::fclose(file);
      return "cannot open " + path + ": " + reason;
    }
    case ModuleFileKind::kOther:
      return path + " is not a module: neither a Windows DLL nor an ELF shared object";
#if defined(_WIN32)
    case ModuleFileKind::kElf:
      return path +
             " is an ELF shared object, a module for linux; load it with the linux "
             "velmara-sim";
#else
    case ModuleFileKind::kWindows:
      return path + " is a Windows DLL; load it with velmara-sim.exe under Wine";
#endif
    default:
      return std::string();
  }
}

}  // namespace sim
