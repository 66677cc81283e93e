// The two records the simulator reads from the library when it loads it,
// exported by name as data. Their win32 layout is fixed by the host.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calling_convention.h"

// The module's imports: one entry, the panel services, then the end mark.
struct ImportRecord {
  uint32_t id;      // 0x0F: the panel-services import
  void* table;      // written by the host: its panel-services table
  uint32_t endId;   // 0: end of the list
  void* endTable;   // 0: end of the list
};

using ModuleEntry = void(VELMARA_STDCALL*)();

struct ModuleLinkage {
  uint32_t moduleId;      // 0x13
  ModuleEntry init;       // called by the host after loading
  ModuleEntry shutdown;   // called by the host before unloading
  uint32_t hostFlags;     // the host's, left 0
  uint32_t hostPriority;  // the host's, left 0
  uint32_t version;       // 0x0900
  void* gauges;           // 0: the module declares no gauges of its own
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(ImportRecord) == 16, "ImportTable is 16 bytes on win32");
static_assert(offsetof(ImportRecord, id) == 0, "");
static_assert(offsetof(ImportRecord, table) == 4, "");
static_assert(offsetof(ImportRecord, endId) == 8, "");
static_assert(offsetof(ImportRecord, endTable) == 12, "");
static_assert(sizeof(ModuleLinkage) == 28, "Linkage is 28 bytes on win32");
static_assert(offsetof(ModuleLinkage, moduleId) == 0, "");
static_assert(offsetof(ModuleLinkage, init) == 4, "");
static_assert(offsetof(ModuleLinkage, shutdown) == 8, "");
static_assert(offsetof(ModuleLinkage, hostFlags) == 12, "");
static_assert(offsetof(ModuleLinkage, hostPriority) == 16, "");
static_assert(offsetof(ModuleLinkage, version) == 20, "");
static_assert(offsetof(ModuleLinkage, gauges) == 24, "");
#endif

#if defined(_WIN32)
#define VELMARA_EXPORT __declspec(dllexport)
#else
#define VELMARA_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
VELMARA_EXPORT extern ImportRecord ImportTable;
VELMARA_EXPORT extern ModuleLinkage Linkage;
}

void VELMARA_STDCALL InitializeModule();
void VELMARA_STDCALL ShutdownModule();
