// The checks of velmara-sim gauge-check beyond what reading and compiling a
// gauge finds: the stack effect of every script, local variables that no one
// writes or no one reads, names close to the module's own, the custom-drawn
// element against what the module registers and declares, and mouse areas
// that no pointer can reach.
#pragma once

#include <string>
#include <vector>

#include "gauge/gauge_diagnostics.h"
#include "gauge/gauge_runtime.h"
#include "host/element_objects.h"

namespace sim {

// What the loaded module showed of itself: the callbacks it registered, the
// parameters its element declared and the local variables it looked up.
struct ModuleFacts {
  std::vector<std::string> callbacks;
  std::vector<DeclaredParameter> parameters;
  std::vector<std::string> variables;
};

// Adds the checks' findings to `diagnostics` (the runtime's own).
void CheckGauge(GaugeRuntime& runtime, const ModuleFacts& module, GaugeDiagnostics& diagnostics);

}  // namespace sim
