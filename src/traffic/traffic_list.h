// The traffic of one scope: up to 300 simulator aircraft followed by up to
// 256 network players, rebuilt frame by frame in a fixed table of slots.
#pragma once

#include <cstdint>

#include "traffic/traffic_record.h"

class TrafficList {
 public:
  static constexpr int32_t kSimulatorSlots = 300;
  static constexpr int32_t kNetworkSlots = 256;
  static constexpr int32_t kSlotCount = kSimulatorSlots + kNetworkSlots;

  // Binds the host's traffic service, if it has one.
  TrafficList();

  // Radius in nautical miles; a change queries the simulator at once.
  void SetRange(float radiusNm);
  // Looks for the network client, runs the timed simulator query and
  // collects the network players.
  void Refresh();

  // The record of slots 0 to 555, or null for any other slot.
  TrafficRecord* RecordAt(int32_t slot);
  uint32_t TotalCount() const;
  // The traffic service's mode answer, asked anew; 0 without a service.
  int32_t LimitedMode();
};
