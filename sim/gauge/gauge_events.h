// Events of a scripted panel session, one a line: mouse events, "TIME KIND
// [X Y]", TIME in seconds from the start, X and Y in gauge pixels; and lines
// that drive a variable of the user's aircraft, "TIME set A:NAME VALUE
// [UNIT]" and "TIME ramp A:NAME FROM TO [UNIT] SECONDS"; and lines that set
// a local variable, "TIME set L:NAME VALUE". Blank lines and lines starting
// with # are skipped, a UTF-8 byte-order mark too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/pointer_event.h"
#include "gauge/aircraft_variables.h"
#include "gauge/gauge_diagnostics.h"

namespace sim {

struct GaugeEvent {
  double time = 0.0;
  PointerEvent kind = PointerEvent::kMove;
  double x = 0.0;
  double y = 0.0;
  // A line that drives an aircraft variable: from `time` it reads `from`,
  // and goes in a straight line to `to` over `seconds` (0: at once), in
  // the variable's own unit; it stays there after.
  bool drives = false;
  AircraftVariableRef variable{};
  double from = 0.0;
  double to = 0.0;
  double seconds = 0.0;
  // A line that sets a local variable: its name (without "L:"), and the
  // value in `to`.
  std::string local = std::string();
};

constexpr size_t kMostGaugeEvents = 1000000;
// The longest panel session: an event later than this would never come.
constexpr double kLatestEventTime = 3600.0;

// The events of `text`, sorted by time (events of one time keep their
// order). Every line at fault is an error in `diagnostics` (its line and
// column); false when there was one.
bool ParseGaugeEvents(const std::string& text, std::vector<GaugeEvent>& events,
                      GaugeDiagnostics& diagnostics);

const char* PointerEventName(PointerEvent kind);

// A time as an events file gives it: the fewest decimals that read back as
// exactly `seconds`, so that a line written for an update is delivered at
// that update and no later.
std::string EventTimeText(double seconds);
// The line of a mouse event, "TIME KIND [X Y]", that ParseGaugeEvents reads
// back as `event`.
std::string PointerEventLine(const GaugeEvent& event);

}  // namespace sim
