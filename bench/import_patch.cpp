#include "import_patch.h"

#include <cstring>

namespace import_patch {

namespace {

template <typename T>
T* At(unsigned char* base, size_t offset) {
  return reinterpret_cast<T*>(base + offset);
}

void Write(ULONG_PTR* slot, void* function) {
  DWORD old = 0;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return;
  *slot = reinterpret_cast<ULONG_PTR>(function);
  VirtualProtect(slot, sizeof *slot, old, &old);
}

}  // namespace

int Patch(HMODULE module, const char* dll, const Replacement* replacements, size_t count) {
  if (module == nullptr || dll == nullptr) return 0;
  unsigned char* base = reinterpret_cast<unsigned char*>(module);
  const auto* dos = At<IMAGE_DOS_HEADER>(base, 0);
  const auto* headers = At<IMAGE_NT_HEADERS>(base, static_cast<size_t>(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& imports =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return 0;
  int patched = 0;
  for (auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(base, imports.VirtualAddress); entry->Name != 0;
       ++entry) {
    if (_stricmp(At<const char>(base, entry->Name), dll) != 0) continue;
    // The names are in the lookup table; the addresses the loader wrote,
    // in the same order, in the address table.
    if (entry->OriginalFirstThunk == 0) continue;
    auto* names = At<IMAGE_THUNK_DATA>(base, entry->OriginalFirstThunk);
    auto* slots = At<IMAGE_THUNK_DATA>(base, entry->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = At<IMAGE_IMPORT_BY_NAME>(base, names->u1.AddressOfData);
      for (size_t i = 0; i < count; ++i) {
        if (std::strcmp(reinterpret_cast<const char*>(byName->Name), replacements[i].name) != 0)
          continue;
        Write(reinterpret_cast<ULONG_PTR*>(&slots->u1.Function), replacements[i].function);
        ++patched;
      }
    }
  }
  return patched;
}

}  // namespace import_patch
