// The aircraft of a scenario as they are at the current simulated time:
// horizontal motion from a HorizontalMotion, vertical motion from each
// flight's vertical speed and target altitude.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "horizontal_motion.h"
#include "world/scenario.h"

namespace sim {

struct AircraftState {
  uint32_t id = 0;                // object id of the traffic service
  std::string callsign;           // "ATC ID", or the player's name
  std::string name;               // the service's object name
  double latitude = 0.0;          // degrees
  double longitude = 0.0;         // degrees
  double altitude = 0.0;          // feet above mean sea level
  double heightAboveGround = 0;   // feet
  double indicatedAltitude = 0;   // feet
  double trueHeading = 0.0;       // degrees, 0 to below 360
  double magneticHeading = 0.0;   // degrees, 0 to below 360
  double groundSpeed = 0.0;       // knots
  double verticalSpeed = 0.0;     // feet per minute; 0 once the target altitude is reached
  double distanceFromUser = 0.0;  // metres, geodesic
  int slot = -1;                  // players: record of the network block
};

class TrafficModel {
 public:
  static constexpr uint32_t kUserId = 1;
  static constexpr uint32_t kFirstAircraftId = 101;

  TrafficModel(const Scenario& scenario, std::unique_ptr<HorizontalMotion> motion);

  // Moves every object to `seconds` after the start (negative counts as 0).
  void SetTime(double seconds);
  void Advance(double seconds) {
    if (std::isfinite(seconds)) SetTime(time_ + seconds);
  }
  double Time() const { return time_; }
  // The host's clock value: the scenario's start clock plus the time.
  double Clock() const { return clock_ + time_; }
  double MagneticVariation() const { return variation_; }

  const AircraftState& User() const { return user_; }
  const std::vector<AircraftState>& Aircraft() const { return aircraft_; }
  const std::vector<AircraftState>& Players() const { return players_; }
  // The user's aircraft or an AI aircraft by object id; null for any other.
  const AircraftState* Find(uint32_t id) const;

  // Traffic that another simulator flies: from the first call on, the states
  // are what is set here, each with its own id, and time moves only the
  // clock.
  void SetLive(const AircraftState& user, const std::vector<AircraftState>& aircraft,
               const std::vector<AircraftState>& players, double magneticVariation);

 private:
  void Place(const Flight& flight, const HorizontalFix& fix, double seconds,
             AircraftState& state) const;

  std::unique_ptr<HorizontalMotion> motion_;
  std::vector<Flight> flights_;  // user, aircraft, players
  double clock_;
  double variation_;
  double time_ = 0.0;
  bool live_ = false;
  std::vector<HorizontalFix> fixes_;
  AircraftState user_;
  std::vector<AircraftState> aircraft_;
  std::vector<AircraftState> players_;
};

}  // namespace sim
