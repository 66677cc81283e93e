#include "session/update_pacing.h"

#include "gauge/gauge_diagnostics.h"

namespace sim {

void AddPointerEvent(std::vector<WaitingEvent>& waiting, PointerEvent kind, int32_t x, int32_t y) {
  if (kind == PointerEvent::kMove && !waiting.empty() &&
      waiting.back().event.kind == PointerEvent::kMove && waiting.back().line.empty())
    waiting.pop_back();
  GaugeEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  waiting.push_back(WaitingEvent{event, std::string()});
}

bool AddSetLine(std::vector<WaitingEvent>& waiting, const std::string& line, std::string& error) {
  std::vector<GaugeEvent> events;
  GaugeDiagnostics diagnostics("the value");
  if (line.compare(0, 4, "set ") != 0) {
    error = "expected set L:NAME VALUE or set A:NAME VALUE [UNIT]";
    return false;
  }
  if (!ParseGaugeEvents("0 " + line, events, diagnostics) || events.size() != 1) {
    error = diagnostics.All().empty() ? "the value does not read" : diagnostics.All()[0].message;
    return false;
  }
  waiting.push_back(WaitingEvent{events[0], line});
  return true;
}

void KeepDelivered(std::vector<WaitingEvent>& waiting, double seconds,
                   std::vector<std::string>& delivered) {
  if (delivered.size() + waiting.size() > kMostGaugeEvents) return;
  for (WaitingEvent& one : waiting) {
    one.event.time = seconds;
    delivered.push_back(one.line.empty() ? PointerEventLine(one.event)
                                         : EventTimeText(seconds) + " " + one.line);
  }
}

}  // namespace sim
