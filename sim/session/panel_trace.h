// The lines of a panel session's --trace: every change of a local variable
// and every key event, with the simulated time, one line each, alike for
// one gauge and for a whole panel.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace sim {

// "0.056 gauge L:ZoomStep0 13": the gauges' or the module's change.
void TraceChange(std::FILE* out, double seconds, bool byModule, const std::string& name,
                 double value);
// "0.056 gauge ZOOM_IN 0": a key event a gauge sent.
void TraceEvent(std::FILE* out, double seconds, std::string_view name, double value);

}  // namespace sim
