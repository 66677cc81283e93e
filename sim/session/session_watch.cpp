#include "session/session_watch.h"

#include <algorithm>
#include <cstdio>

#include "gauge/gauge_model.h"

namespace sim {

void SentKeyEvents::Note(std::string_view name, double value) {
  auto sent = sent_.find(name);
  if (sent == sent_.end()) sent = sent_.emplace(std::string(name), Sent()).first;
  ++sent->second.count;
  sent->second.value = value;
}

const SentKeyEvents::Sent* SentKeyEvents::Find(const std::string& name) const {
  const auto sent = sent_.find(name);
  return sent == sent_.end() ? nullptr : &sent->second;
}

void AddWatchedRows(GaugeRuntime& runtime, const SentKeyEvents& sent,
                    std::vector<WatchedVariable>& rows) {
  for (const GaugeRuntime::VariableUse& use : runtime.VariableUses()) {
    if (rows.size() >= kMostWatched) return;
    const bool listed = std::any_of(rows.begin(), rows.end(), [&](const WatchedVariable& row) {
      return row.name == use.name && row.unit == use.unit;
    });
    if (listed) continue;
    WatchedVariable row;
    row.name = use.name;
    row.unit = use.unit;
    row.settable = use.kind == 'L' || (use.kind == 'A' && !use.text);
    char text[64];
    if (use.kind == 'K') {
      // Sent, not read: how often, and the last value.
      if (const SentKeyEvents::Sent* one = sent.Find(use.name)) {
        std::snprintf(text, sizeof text, "%.6g (%lld sent)", one->value,
                      static_cast<long long>(one->count));
        row.value = text;
      }
    } else if (use.text) {
      row.value = runtime.TextOf(use);
    } else {
      std::snprintf(text, sizeof text, "%.6g", runtime.ValueOf(use));
      row.value = text;
    }
    rows.push_back(std::move(row));
  }
}

void CarryChangeTimes(const std::vector<WatchedVariable>& before, double now,
                      std::vector<WatchedVariable>& rows) {
  for (size_t i = 0; i < rows.size() && i < before.size(); ++i) {
    WatchedVariable& row = rows[i];
    if (before[i].name == row.name && before[i].unit == row.unit)
      row.changed = before[i].value == row.value ? before[i].changed : now;
  }
}

void AddListedAreas(const GaugeRuntime& runtime, const GaugePlace& place,
                    std::vector<PanelArea>& areas, std::vector<const GaugeArea*>& which) {
  for (const GaugeArea* area : runtime.ShownAreas()) {
    if (areas.size() >= kMostListedAreas) return;
    const std::string tooltip(runtime.Tooltip(*area));
    if (area->clicks.empty() && tooltip.empty()) continue;
    PanelArea listed{place.left + area->left * place.scaleX,
                     place.top + area->top * place.scaleY,
                     area->width * place.scaleX,
                     area->height * place.scaleY,
                     tooltip,
                     std::string()};
    uint32_t kinds = 0;
    for (const GaugeClick& click : area->clicks) kinds |= click.kinds;
    for (uint32_t bit = 1; bit != 0 && bit <= kinds; bit <<= 1) {
      const char* name = (kinds & bit) != 0 ? ClickKindName(bit) : nullptr;
      if (name != nullptr) listed.clicks += (listed.clicks.empty() ? "" : " ") + std::string(name);
    }
    areas.push_back(std::move(listed));
    which.push_back(area);
  }
}

}  // namespace sim
