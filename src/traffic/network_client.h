// The network multiplayer client gauge as the module sees it: its module
// name, its one export and the layout of its traffic block. The module never
// loads the gauge; it only finds it when the simulator has loaded it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calling_convention.h"

namespace NetworkClient {

constexpr const char* kModuleName = "HalvexPlayer.gau";
constexpr const char* kDataFunctionName = "get_main_data_pointer";

// Writes the address of the traffic block into `block`; answers 1 for success.
using DataFunction = int32_t(VELMARA_CDECL*)(void** block);
constexpr int32_t kDataAvailable = 1;

// The block: 256 player records, one after the other.
constexpr int32_t kPlayerCount = 256;
constexpr size_t kPlayerSize = 7088;
constexpr size_t kBlockSize = kPlayerCount * kPlayerSize;

// Byte offsets of the fields the module reads in a player record.
namespace Player {
constexpr size_t kCallsign = 0;     // 8-bit text, zero-terminated
constexpr size_t kActive = 128;     // int32: 0 = slot not in use
constexpr size_t kLatitude = 136;   // double, 40007000 units to the circle
constexpr size_t kLongitude = 144;  // double, 2^48 units to the circle
constexpr size_t kAltitude = 152;   // double, metres
constexpr size_t kVelocityA = 160;  // float, first horizontal component, km/h
constexpr size_t kVelocityB = 164;  // float, second horizontal component, km/h
constexpr size_t kClimb = 168;      // float, vertical speed per second
constexpr size_t kHeading = 180;    // float, degrees
}  // namespace Player

// The client's data function when the gauge is loaded and exports it, else
// null. `present` tells whether the gauge itself is loaded.
DataFunction FindDataFunction(int32_t* present);

}  // namespace NetworkClient
