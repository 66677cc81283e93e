// Mouse events of a scripted panel session: one a line, "TIME KIND [X Y]",
// TIME in seconds from the start, X and Y in gauge pixels. Blank lines and
// lines starting with # are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gauge/gauge_diagnostics.h"
#include "host/pointer_event.h"

namespace sim {

struct GaugeEvent {
  double time = 0.0;
  PointerEvent kind = PointerEvent::kMove;
  double x = 0.0;
  double y = 0.0;
};

constexpr size_t kMostGaugeEvents = 1000000;
constexpr double kLatestEventTime = 86400.0;

// The events of `text`, sorted by time (events of one time keep their
// order). Every line at fault is an error in `diagnostics` (its line and
// column); false when there was one.
bool ParseGaugeEvents(const std::string& text, std::vector<GaugeEvent>& events,
                      GaugeDiagnostics& diagnostics);

const char* PointerEventName(PointerEvent kind);

}  // namespace sim
