// How a panel window's session spends the simulated time the window gives
// it: in whole updates at the gauge rate, a stalled window catching up no
// further than two seconds, and the mouse sampled once an update.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gauge/gauge_events.h"
#include "gauge/gauge_runtime.h"

namespace sim {

class UpdatePacing {
 public:
  static constexpr double kPeriod = 1.0 / kGaugeUpdatesPerSecond;
  // Updates one Advance runs at most.
  static constexpr int32_t kMostUpdates = 36;

  // Runs `step(advance, paint)` for each update that `seconds` more make
  // due, the picture with the last; with none due and `pending` (mouse
  // events or a new scale waiting), one update at the same time. An
  // `interrupt` set ends it after the update it is in, the rest still
  // owed. True when an update ran.
  template <typename Step>
  bool Advance(double seconds, bool pending, const std::atomic<bool>* interrupt, Step step) {
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    owed_ = std::min(owed_ + seconds, kMostUpdates * kPeriod);
    const int32_t due = static_cast<int32_t>(std::floor(owed_ / kPeriod));
    owed_ -= due * kPeriod;
    for (int32_t update = 1; update <= due; ++update) {
      if (update > 1 && interrupt != nullptr && interrupt->load()) {
        owed_ += (due - update + 1) * kPeriod;
        return true;
      }
      step(true, update == due);
    }
    const bool stepped = due == 0 && pending;
    if (stepped) step(false, true);
    return due > 0 || stepped;
  }

 private:
  double owed_ = 0.0;  // simulated time not yet spent in updates
};

// A run of a window's session from its first update, its findings on
// stderr; null with `error` set.
template <typename Run, typename Options>
std::unique_ptr<Run> StartSessionRun(const Options& options, std::string& error) {
  auto run = std::make_unique<Run>();
  const bool started = run->Start(options, error);
  run->PrintNewDiagnostics(stderr);
  if (!started) return nullptr;
  return run;
}

// A mouse event for the next update: moves between two updates come to the
// last one, as the panel samples the pointer; every click counts.
inline void AddPointerEvent(std::vector<GaugeEvent>& waiting, PointerEvent kind, int32_t x,
                            int32_t y) {
  if (kind == PointerEvent::kMove && !waiting.empty() && waiting.back().kind == PointerEvent::kMove)
    waiting.pop_back();
  GaugeEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  waiting.push_back(event);
}

}  // namespace sim
