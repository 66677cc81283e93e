// The traffic block of the network client gauge as the host lays it out:
// 256 player records one after the other. Only the fields listed here have
// a meaning; every other byte of a record is the client's own and stays 0.
#pragma once

#include <cstddef>

namespace sim::player_block {

constexpr size_t kPlayers = 256;
constexpr size_t kRecordSize = 7088;
constexpr size_t kBlockSize = kPlayers * kRecordSize;
static_assert(kBlockSize == 1814528, "");

// Byte offsets within one record, little-endian.
constexpr size_t kCallsign = 0;         // 8-bit text, zero-terminated
constexpr size_t kCallsignBytes = 128;  // room for the text and its zero
constexpr size_t kActive = 128;         // int32: 0 = record not in use
constexpr size_t kLatitude = 136;       // double: 40007000 units to the full circle
constexpr size_t kLongitude = 144;      // double: 2^48 units to the full circle
constexpr size_t kAltitude = 152;       // double: metres
constexpr size_t kVelocityNorth = 160;  // float: km/h, first horizontal component
constexpr size_t kVelocityEast = 164;   // float: km/h, second horizontal component
constexpr size_t kVerticalSpeed = 168;  // float: feet per second
constexpr size_t kHeading = 180;        // float: degrees magnetic

}  // namespace sim::player_block
