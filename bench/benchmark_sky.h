// The skies the frame benchmarks draw, the same on linux and under Wine.
#pragma once

#include <string>

#include "world/scenario.h"

namespace benchmark_sky {

// `targets` aircraft within 30 NM of the user, spread evenly at every
// altitude band: simulator aircraft first (the service lists the user too,
// so 300 of them fill the 300 simulator slots), then network players.
sim::Scenario ScenarioWith(int targets);

// The same sky as a scenario file's JSON text, for hosts that read one.
std::string ScenarioJson(int targets);

// Targets plotted: the service's full-mode answer lists the user's own
// aircraft first (slot 0, never plotted) and holds 300 at the most.
int Plotted(int targets);

}  // namespace benchmark_sky
