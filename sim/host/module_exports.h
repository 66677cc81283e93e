// What a module file is and the names it exports, as a loader sees them.
#pragma once

#include <string>
#include <vector>

namespace sim {

enum class ModuleFileKind { kMissing, kWindows, kElf, kOther };

// From the file's first bytes: "MZ" a Windows DLL, 0x7F "ELF" an ELF object.
ModuleFileKind ModuleFileKindOf(const std::string& path);

// The exported names of a loaded module, sorted. win32: walked from the
// module's export directory in memory, the module being the one that holds
// `addressInModule`. linux: the defined global symbols of the file's dynamic
// symbol table, read from `path`. False with `error` set when the tables
// cannot be read.
bool ModuleExports(const std::string& path, const void* addressInModule,
                   std::vector<std::string>& names, std::string& error);

}  // namespace sim
