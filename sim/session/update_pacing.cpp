#include "session/update_pacing.h"

#include "gauge/gauge_diagnostics.h"

namespace sim {

void PendingEvents::Mouse(PointerEvent kind, int32_t x, int32_t y) {
  if (kind == PointerEvent::kMove && !waiting_.empty() &&
      waiting_.back().event.kind == PointerEvent::kMove && waiting_.back().line.empty())
    waiting_.pop_back();
  GaugeEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  waiting_.push_back(Waiting{event, std::string()});
}

bool PendingEvents::Set(const std::string& line, std::string& error) {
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
  waiting_.push_back(Waiting{events[0], line});
  return true;
}

void PendingEvents::Delivered(double seconds) {
  if (recording_ && delivered_.size() + waiting_.size() <= kMostGaugeEvents) {
    for (Waiting& waiting : waiting_) {
      waiting.event.time = seconds;
      delivered_.push_back(waiting.line.empty() ? PointerEventLine(waiting.event)
                                                : EventTimeText(seconds) + " " + waiting.line);
    }
  }
  waiting_.clear();
}

void PendingEvents::SetRecording(bool on) {
  recording_ = on;
  if (!on) delivered_.clear();
}

std::vector<std::string> PendingEvents::TakeDelivered() {
  std::vector<std::string> taken;
  taken.swap(delivered_);
  return taken;
}

}  // namespace sim
