/*
 * Keeps one scope's slot table current: a changed range queries the simulator at once, while
 * Refresh finds the client, runs the timed query and appends the players. The clock and the time
 * of the last timed query lie in trafficState, so a timed query by one list also holds off the
 * others.
 */
#include "traffic/traffic_list.h"

#include <limits>

#include "host/panel_services.h"
#include "host/traffic_info.h"
#include "traffic/traffic_state.h"

TrafficList::TrafficList() : radiusNm_(std::numeric_limits<double>::quiet_NaN()) {
  BindTrafficService();
}

void TrafficList::SetRange(float radiusNm) {
  const double radius = radiusNm;
  // NaN on either side compares unequal: such a radius queries every time.
  if (radius == radiusNm_) return;
  radiusNm_ = radius;
  QuerySimulator();
}

void TrafficList::Refresh() {
  LookForNetworkClient();
  RunTimedQuery();
  // Has to follow the timed query, because the players are written from slot simulatorCount_
  // onwards.
  CollectNetwork();
  // A query from SetRange changes simulatorCount_ but not this total; the two agree again here.
  totalCount_ = simulatorCount_ + networkCount_;
}

void TrafficList::RunTimedQuery() {
  PanelServices::RefreshTokenVariable(&trafficState.clock);
  const double now = trafficState.clock.value;
  // Strictly more than 1.0 later; false when either value is NaN.
  if (!(trafficState.lastTimedQuery + 1.0 < now)) return;
  trafficState.lastTimedQuery = now;
  QuerySimulator();
}

TrafficRecord* TrafficList::RecordAt(int32_t slot) {
  if (slot < 0 || slot >= kSlotCount) return nullptr;
  return &records_[static_cast<size_t>(slot)];
}

uint32_t TrafficList::TotalCount() const {
  return totalCount_;
}

int32_t TrafficList::LimitedMode() {
  return service_ != nullptr ? service_->Mode() : 0;
}

int32_t TrafficList::FirstTargetSlot() {
  return LimitedMode() != 0 ? 0 : 1;
}
