// Pointing a loaded module's imports at other functions (win32): the Wine
// benchmark sends velmara.dll's GDI+ calls through its GDI+ layer by
// rewriting the entries of the DLL's import address table for gdiplus.dll.
#pragma once

#include <cstddef>

#include "windows_api.h"

namespace import_patch {

struct Replacement {
  const char* name;  // the imported function's name
  void* function;    // what the module calls instead
};

// Rewrites every entry imported by name from `dll` (compared without regard
// to case) that has a replacement; answers how many were rewritten.
int Patch(HMODULE module, const char* dll, const Replacement* replacements, size_t count);

}  // namespace import_patch
