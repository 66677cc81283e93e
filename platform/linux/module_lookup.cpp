// Linux stand-ins for the Windows module look-up: a module is "loaded" when
// the dynamic linker already has it, found by file name or SONAME.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "windows_api.h"

namespace {

// The SONAME of a loaded object, or null. The linker has relocated the
// string table's address in place, except for objects whose dynamic
// section is read-only (the vDSO), where it is still an offset.
const char* SonameOf(const dl_phdr_info& info) {
  for (ElfW(Half) i = 0; i < info.dlpi_phnum; ++i) {
    if (info.dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
    const auto* dynamic =
        reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
    ElfW(Addr) strings = 0;
    ElfW(Addr) soname = 0;
    bool hasSoname = false;
    for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
      if (entry->d_tag == DT_STRTAB) strings = entry->d_un.d_ptr;
      if (entry->d_tag == DT_SONAME) {
        soname = entry->d_un.d_val;
        hasSoname = true;
      }
    }
    if (!hasSoname || strings == 0) return nullptr;
    if (strings < info.dlpi_addr) strings += info.dlpi_addr;
    return reinterpret_cast<const char*>(strings + soname);
  }
  return nullptr;
}

// Whether some loaded object has the name as its file name or SONAME. Asked
// first, so that looking for a module that is not loaded costs no search of
// the library path (which dlopen makes even with RTLD_NOLOAD).
bool LoadedUnder(const char* name) {
  struct Search {
    const char* name;
    bool found;
  } search{name, false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        Search& s = *static_cast<Search*>(data);
        const char* path = info->dlpi_name != nullptr ? info->dlpi_name : "";
        const char* slash = std::strrchr(path, '/');
        const char* file = slash != nullptr ? slash + 1 : path;
        const char* soname = SonameOf(*info);
        s.found = std::strcmp(path, s.name) == 0 || std::strcmp(file, s.name) == 0 ||
                  (soname != nullptr && std::strcmp(soname, s.name) == 0);
        return s.found ? 1 : 0;
      },
      &search);
  return search.found;
}

}  // namespace

HMODULE GetModuleHandleA(const char* moduleName) {
  if (moduleName == nullptr || !LoadedUnder(moduleName)) return nullptr;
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
