#include "traffic_model.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

double Degrees360(double degrees) {
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0.0 ? wrapped + 360.0 : (wrapped >= 360.0 ? 0.0 : wrapped);
}

AircraftState Named(const Flight& flight, uint32_t id) {
  AircraftState state;
  state.id = id;
  state.callsign = flight.callsign;
  state.name = flight.name;
  state.slot = flight.slot;
  return state;
}

}  // namespace

TrafficModel::TrafficModel(const Scenario& scenario, std::unique_ptr<HorizontalMotion> motion)
    : motion_(std::move(motion)),
      clock_(scenario.clock),
      variation_(scenario.magneticVariation),
      user_(Named(scenario.user, kUserId)) {
  flights_.push_back(scenario.user);
  for (size_t i = 0; i < scenario.aircraft.size(); ++i) {
    flights_.push_back(scenario.aircraft[i]);
    aircraft_.push_back(Named(scenario.aircraft[i], kFirstAircraftId + static_cast<uint32_t>(i)));
  }
  for (const Flight& flight : scenario.players) {
    flights_.push_back(flight);
    players_.push_back(Named(flight, 0));
  }
  SetTime(0.0);
}

void TrafficModel::SetTime(double seconds) {
  time_ = seconds > 0.0 ? seconds : 0.0;  // also for NaN
  if (live_) return;
  motion_->FixesAt(time_, fixes_);
  if (fixes_.size() < flights_.size()) fixes_.resize(flights_.size());
  size_t next = 0;
  Place(flights_[next], fixes_[next], time_, user_);
  ++next;
  for (AircraftState& state : aircraft_) {
    Place(flights_[next], fixes_[next], time_, state);
    ++next;
  }
  for (AircraftState& state : players_) {
    Place(flights_[next], fixes_[next], time_, state);
    ++next;
  }
}

void TrafficModel::Place(const Flight& flight, const HorizontalFix& fix, double seconds,
                         AircraftState& state) const {
  state.latitude = fix.latitude;
  state.longitude = fix.longitude;
  state.distanceFromUser = fix.distanceFromUser;
  state.trueHeading = Degrees360(fix.track);
  state.magneticHeading = Degrees360(fix.track - variation_);
  state.groundSpeed = flight.groundSpeed;

  // Climb or descend at the vertical speed until the target altitude.
  const double climbed = flight.altitude + flight.verticalSpeed * seconds / 60.0;
  const double low = std::min(flight.altitude, flight.targetAltitude);
  const double high = std::max(flight.altitude, flight.targetAltitude);
  state.altitude = std::clamp(climbed, low, high);
  const bool reached = (flight.verticalSpeed > 0.0 && climbed >= high) ||
                       (flight.verticalSpeed < 0.0 && climbed <= low) ||
                       flight.verticalSpeed == 0.0;
  state.verticalSpeed = reached ? 0.0 : flight.verticalSpeed;
  state.heightAboveGround = state.altitude - flight.groundElevation;
  state.indicatedAltitude = state.altitude + flight.indicatedOffset;
}

const AircraftState* TrafficModel::Find(uint32_t id) const {
  if (id == kUserId) return &user_;
  if (live_) {
    for (const AircraftState& state : aircraft_)
      if (state.id == id) return &state;
    return nullptr;
  }
  if (id < kFirstAircraftId || id - kFirstAircraftId >= aircraft_.size()) return nullptr;
  return &aircraft_[id - kFirstAircraftId];
}

void TrafficModel::SetLive(const AircraftState& user, const std::vector<AircraftState>& aircraft,
                           const std::vector<AircraftState>& players, double magneticVariation) {
  live_ = true;
  user_ = user;
  aircraft_ = aircraft;
  players_ = players;
  variation_ = magneticVariation;
}

}  // namespace sim
