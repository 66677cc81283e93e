// Linux stand-ins for the Windows module look-up: a module is "loaded" when
// the dynamic linker already has it, found by file name or SONAME.
#include <dlfcn.h>

#include "windows_api.h"

HMODULE GetModuleHandleA(const char* moduleName) {
  if (moduleName == nullptr) return nullptr;
  void* handle = dlopen(moduleName, RTLD_NOW | RTLD_NOLOAD);
  // RTLD_NOLOAD still counts a reference; drop it at once so that the owner's
  // dlclose really unloads the object. The handle stays valid while loaded.
  if (handle != nullptr) dlclose(handle);
  return handle;
}

FARPROC GetProcAddress(HMODULE module, const char* exportName) {
  if (module == nullptr || exportName == nullptr) return nullptr;
  return reinterpret_cast<FARPROC>(dlsym(module, exportName));
}
