// The two records the host reads from a module it loads, as the host lays
// them out. Independent of the module's own declarations on purpose.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calling_convention.h"

namespace sim {

struct ImportTableRecord {
  uint32_t id;
  void* table;  // the host writes its panel-services table here
  uint32_t endId;
  void* endTable;
};

struct LinkageRecord {
  uint32_t moduleId;
  void(VELMARA_STDCALL* init)();
  void(VELMARA_STDCALL* shutdown)();
  uint32_t hostFlags;
  uint32_t hostPriority;
  uint32_t version;
  void* gauges;
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(ImportTableRecord) == 16 && offsetof(ImportTableRecord, table) == 4, "");
static_assert(sizeof(LinkageRecord) == 28 && offsetof(LinkageRecord, shutdown) == 8 &&
                  offsetof(LinkageRecord, gauges) == 24,
              "");
#endif

}  // namespace sim
