// Counts heap allocations made on the calling thread while counting is on.
// The benchmark program replaces operator new (every form) and malloc,
// calloc and realloc; GDI+ (libgdiplus, cairo, pango) is C and allocates
// through malloc only, so the operator-new count is the C++ side's alone:
// the module's code and the simulated host.
#pragma once

#include <cstdint>

namespace allocation_counter {

struct Counts {
  uint64_t operatorNew = 0;  // C++ allocations
  uint64_t malloc = 0;       // C allocations, GDI+'s among them
};

void Start();
Counts Stop();

}  // namespace allocation_counter
