// How a panel window's session spends the simulated time the window gives
// it: in whole updates at the gauge rate, a stalled window catching up no
// further than two seconds, the mouse sampled once an update, and what a
// recording keeps of the events each update delivered.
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
  // due, the picture with the last; with none due, time held and `pending`
  // (mouse events, sets or a new scale waiting), one update at the same
  // time. While time runs, what is pending waits for the next update that
  // falls due, so that each event is delivered at an update of the clock.
  // An `interrupt` set ends it after the update it is in, the rest still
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
    const bool stepped = due == 0 && paused_ && pending;
    if (stepped) step(false, true);
    return due > 0 || stepped;
  }

  // Simulated seconds until the next update falls due.
  double UntilUpdate() const { return std::max(0.0, kPeriod - owed_); }
  // Held until told: a session nobody runs the clock of answers at once.
  void SetPaused(bool paused) { paused_ = paused; }

 private:
  double owed_ = 0.0;  // simulated time not yet spent in updates
  bool paused_ = true;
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

// An event for the next update, and the line a recording keeps of it
// (after its time); empty for a mouse event, whose line is made from it.
struct WaitingEvent {
  GaugeEvent event;
  std::string line;
};

// A mouse event for the next update: moves between two updates come to the
// last one, as the panel samples the pointer; every click counts.
void AddPointerEvent(std::vector<WaitingEvent>& waiting, PointerEvent kind, int32_t x, int32_t y);
// A set typed into the watch, "set L:NAME VALUE" or "set A:NAME VALUE
// [UNIT]", for the next update; false with `error` when it does not read.
bool AddSetLine(std::vector<WaitingEvent>& waiting, const std::string& line, std::string& error);
// The events delivered by the update at `seconds`, each with that time, as
// the lines of an events file, kept in `delivered` within the events
// file's bounds.
void KeepDelivered(std::vector<WaitingEvent>& waiting, double seconds,
                   std::vector<std::string>& delivered);

}  // namespace sim
