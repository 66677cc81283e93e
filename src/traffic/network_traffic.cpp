// The players of a network multiplayer flight, read from the client gauge's
// traffic block.
#include <cmath>
#include <cstring>

#include "host/number_conversion.h"
#include "traffic/network_client.h"
#include "traffic/position_encoding.h"
#include "traffic/traffic_list.h"

namespace {

constexpr double kKnotsPerKmh = 0.5399568034557235;
constexpr double kSecondsPerMinute = 60.0;

// A field of a player record, read in place whatever its alignment.
template <typename Field>
Field Read(const unsigned char* player, size_t offset) {
  Field value;
  std::memcpy(&value, player + offset, sizeof value);
  return value;
}

void ReadPlayer(const unsigned char* player, TrafficRecord* record) {
  using namespace NetworkClient::Player;
  const double metres = Read<double>(player, kAltitude);
  const double velocityA = Read<float>(player, kVelocityA);
  const double velocityB = Read<float>(player, kVelocityB);

  record->SetPosition(PositionEncoding::LatitudeDegrees(Read<double>(player, kLatitude)),
                      PositionEncoding::LongitudeDegrees(Read<double>(player, kLongitude)),
                      PositionEncoding::Feet(metres));
  record->SetVerticalSpeed(Read<float>(player, kClimb) * kSecondsPerMinute);
  // Whole metres first, then feet.
  record->SetDisplayAltitude(TruncateToInt32(PositionEncoding::Feet(std::trunc(metres))));
  record->SetHeading(Read<float>(player, kHeading));
  record->SetGroundSpeed(std::sqrt(velocityA * velocityA + velocityB * velocityB) * kKnotsPerKmh);
  // SetCallsign reads at most 49 bytes, well inside the record.
  record->SetCallsign(reinterpret_cast<const char*>(player + kCallsign));
  record->SetSourceKind(kNetworkTraffic);
}

}  // namespace

void TrafficList::LookForNetworkClient() {
  dataFunction_ = NetworkClient::FindDataFunction(&clientPresent_);
}

void TrafficList::CollectNetwork() {
  uint32_t count = 0;
  // A block address from an earlier frame may belong to a gauge since unloaded.
  block_ = nullptr;
  if (clientPresent_ != 0 && dataFunction_ != nullptr &&
      dataFunction_(&block_) == NetworkClient::kDataAvailable && block_ != nullptr) {
    const auto* players = static_cast<const unsigned char*>(block_);
    for (int32_t i = 0; i < NetworkClient::kPlayerCount; ++i) {
      const unsigned char* player = players + static_cast<size_t>(i) * NetworkClient::kPlayerSize;
      if (Read<int32_t>(player, NetworkClient::Player::kActive) == 0) continue;
      ReadPlayer(player, &records_[simulatorCount_ + count]);
      ++count;
    }
  }
  networkCount_ = count;
}
