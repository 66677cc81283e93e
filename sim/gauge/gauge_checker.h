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

// The local variables that the gauges of one panel read and write, all
// together: what one of them writes, another may read.
struct PanelLocals {
  std::vector<std::string> read;
  std::vector<std::string> written;
};

// Adds the checks' findings to `diagnostics` (the runtime's own). With
// `panel`, the gauge is one of a panel's, whose locals those are.
void CheckGauge(GaugeRuntime& runtime, const ModuleFacts& module, GaugeDiagnostics& diagnostics,
                const PanelLocals* panel = nullptr);

}  // namespace sim
