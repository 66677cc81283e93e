// What a gauge author looks at in a panel session, alike for one gauge and
// for a whole panel: the watch's rows, made from the variables the gauges
// name and the key events they have sent, and the mouse areas that the
// window outlines.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gauge/gauge_runtime.h"
#include "window/panel_session.h"

namespace sim {

// Rows and areas listed at most: a panel that names more shows the first
// ones, and its updates stay quick.
constexpr size_t kMostWatched = 1000;
constexpr size_t kMostListedAreas = 1000;

// The key events the gauges have sent, each by its name: how often, and
// the value it was last sent with.
class SentKeyEvents {
 public:
  struct Sent {
    int64_t count = 0;
    double value = 0.0;
  };
  void Note(std::string_view name, double value);
  const Sent* Find(const std::string& name) const;

 private:
  std::map<std::string, Sent, std::less<>> sent_;  // as many as the gauges name
};

// Appends a row for each variable `runtime` names that `rows` has not yet,
// by name and unit, up to kMostWatched rows.
void AddWatchedRows(GaugeRuntime& runtime, const SentKeyEvents& sent,
                    std::vector<WatchedVariable>& rows);
// Each row's time of its last change: that of the same row in `before`
// while its value stays, else `now`.
void CarryChangeTimes(const std::vector<WatchedVariable>& before, double now,
                      std::vector<WatchedVariable>& rows);

// Where a gauge's pixels show in the session's picture.
struct GaugePlace {
  double left = 0.0;
  double top = 0.0;
  double scaleX = 1.0;
  double scaleY = 1.0;
};
// Appends the areas of `runtime` that take events or show a tooltip, at
// `place`, up to kMostListedAreas, and each one's area to `which`.
void AddListedAreas(const GaugeRuntime& runtime, const GaugePlace& place,
                    std::vector<PanelArea>& areas, std::vector<const GaugeArea*>& which);

}  // namespace sim
