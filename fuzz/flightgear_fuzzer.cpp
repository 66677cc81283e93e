// FlightGear's datagrams with bytes of the fuzzer's choosing: the input is
// a run of datagrams separated by zero bytes, each received a fraction of
// a second after the one before, as the network would bring them. Each is
// read into the tracks and the traffic model; the model must then hold at
// most 300 aircraft and 256 players, each with a position on the globe, a
// finite ground speed and an id or a block record of its own.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

#include "world/flightgear_traffic.h"
#include "world/geodesic_motion.h"
#include "world/scenario.h"

namespace {

bool Placed(const sim::AircraftState& state) {
  return std::fabs(state.latitude) <= 90.0 && std::fabs(state.longitude) <= 180.0 &&
         std::isfinite(state.groundSpeed) && std::isfinite(state.verticalSpeed) &&
         std::isfinite(state.altitude) && state.trueHeading >= 0.0 && state.trueHeading < 360.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const sim::Scenario nothing;
  sim::TrafficModel model(nothing, sim::MakeGeodesicMotion(nothing));
  sim::FlightGearTraffic live;
  const char* at = reinterpret_cast<const char*>(data);
  const char* end = at + size;
  double wall = 0.0;
  while (at <= end) {
    const void* zero = std::memchr(at, '\0', static_cast<size_t>(end - at));
    const char* stop = zero != nullptr ? static_cast<const char*>(zero) : end;
    live.Accept(at, static_cast<size_t>(stop - at), wall, model);
    wall += 0.4;
    at = stop + 1;
  }
  live.Silence(wall, model);
  if (model.Aircraft().size() > sim::kFlightGearMostAircraft ||
      model.Players().size() > sim::kFlightGearMostPlayers)
    __builtin_trap();
  std::set<uint32_t> ids;
  std::set<int> slots;
  for (const sim::AircraftState& state : model.Aircraft()) {
    if (!Placed(state) || !ids.insert(state.id).second || model.Find(state.id) != &state)
      __builtin_trap();
  }
  for (const sim::AircraftState& state : model.Players()) {
    if (!Placed(state) || state.slot < 0 || state.slot >= 256 || !slots.insert(state.slot).second)
      __builtin_trap();
  }
  return 0;
}
