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

// The events a window's session holds for its next update (mouse events
// and values set in the watch), and, while it records, the lines of an
// events file for those its updates delivered.
class PendingEvents {
 public:
  // A mouse event: moves between two updates come to the last one, as the
  // panel samples the pointer; every click counts.
  void Mouse(PointerEvent kind, int32_t x, int32_t y);
  // A set typed into the watch, "set L:NAME VALUE" or "set A:NAME VALUE
  // [UNIT]"; false with `error` when it does not read.
  bool Set(const std::string& line, std::string& error);
  bool Empty() const { return waiting_.empty(); }
  void Clear() { waiting_.clear(); }

  // Hands every event to `deliver`, timed at `seconds` (the run's clock
  // before the update that takes them).
  template <typename Deliver>
  void HandOver(double seconds, Deliver deliver) {
    for (Waiting& waiting : waiting_) {
      waiting.event.time = seconds;
      deliver(waiting.event);
    }
  }
  // After that update, at `seconds`: the events are gone, and a recording
  // keeps their lines with that time, so that a replay delivers each at
  // the same update (within the events file's bounds).
  void Delivered(double seconds);

  void SetRecording(bool on);
  // The lines kept since the last call.
  std::vector<std::string> TakeDelivered();

 private:
  // An event and the line a recording keeps of it (after its time); empty
  // for a mouse event, whose line is made from it.
  struct Waiting {
    GaugeEvent event;
    std::string line;
  };
  std::vector<Waiting> waiting_;
  bool recording_ = false;
  std::vector<std::string> delivered_;
};

}  // namespace sim
