// The traffic of one scope: up to 300 simulator aircraft followed by up to
// 256 network players, rebuilt frame by frame in a fixed table of slots.
//
// After every Refresh, slots 0 to SimulatorCount() - 1 hold simulator records
// in the order of the traffic service's answer, and the next NetworkCount()
// slots the network players in the order of the client's block. Slots at and
// beyond TotalCount() hold leftovers and are not to be read.
#pragma once

#include <array>
#include <cstdint>

#include "traffic/network_client.h"
#include "traffic/traffic_record.h"

class ITrafficInfo;

class TrafficList {
 public:
  static constexpr int32_t kSimulatorSlots = 300;
  static constexpr int32_t kNetworkSlots = 256;
  static constexpr int32_t kSlotCount = kSimulatorSlots + kNetworkSlots;

  // Binds the host's traffic service, if it has one.
  TrafficList();
  TrafficList(const TrafficList&) = delete;
  TrafficList& operator=(const TrafficList&) = delete;

  // Radius in nautical miles; a change queries the simulator at once.
  void SetRange(float radiusNm);
  // Looks for the network client, runs the timed simulator query and
  // collects the network players.
  void Refresh();

  // The record of slots 0 to 555, or null for any other slot.
  TrafficRecord* RecordAt(int32_t slot);
  uint32_t TotalCount() const;
  uint32_t SimulatorCount() const { return simulatorCount_; }
  uint32_t NetworkCount() const { return networkCount_; }
  // The traffic service's mode answer, asked anew; 0 without a service.
  int32_t LimitedMode();
  // Where readers that walk the targets begin: slot 0 in the limited mode,
  // else slot 1, whose record the scope never shows.
  int32_t FirstTargetSlot();
  // Whether the last Refresh found the network client gauge loaded.
  bool NetworkClientPresent() const { return clientPresent_ != 0; }

 private:
  // Identifiers of the traffic service's variables and units.
  struct ServiceIds {
    uint32_t latitude = 0;
    uint32_t longitude = 0;
    uint32_t altitude = 0;
    uint32_t indicatedAltitude = 0;
    uint32_t verticalSpeed = 0;
    uint32_t magneticHeading = 0;
    uint32_t trueHeading = 0;
    uint32_t heightAboveGround = 0;
    uint32_t groundSpeed = 0;
    uint32_t callsign = 0;
    uint32_t degrees = 0;
    uint32_t feet = 0;
    uint32_t feetPerMinute = 0;
    uint32_t knots = 0;
  };

  void BindTrafficService();
  // Fills the simulator slots from the traffic service.
  void QuerySimulator();
  void RunTimedQuery();
  void LookForNetworkClient();
  // Fills the slots behind the simulator records with the active players.
  void CollectNetwork();
  void ReadSimulatorAircraft(uint32_t object, TrafficRecord* record);

  double radiusNm_;  // NaN until the first SetRange, so that it always queries
  ITrafficInfo* service_ = nullptr;
  ServiceIds ids_;
  // Answer of the last query; the service is handed all of it, though a
  // query uses at most the first kSimulatorSlots.
  std::array<uint32_t, kSlotCount> objectIds_{};
  uint32_t totalCount_ = 0;
  uint32_t simulatorCount_ = 0;
  uint32_t networkCount_ = 0;
  std::array<TrafficRecord, kSlotCount> records_{};

  // The network client, looked for anew on every Refresh.
  int32_t clientPresent_ = 0;
  NetworkClient::DataFunction dataFunction_ = nullptr;
  void* block_ = nullptr;
};
