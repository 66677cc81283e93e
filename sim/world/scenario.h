// A traffic scenario: the user's aircraft, the simulator's AI aircraft and
// the players of a network session, each with where it starts and how it
// flies. Read from a JSON file or taken from the built-in default.
#pragma once

#include <string>
#include <vector>

namespace sim {

// One aircraft as the scenario gives it. Aircraft fly straight along the
// great circle (geodesic) of their heading at constant ground speed, and
// climb or descend at their vertical speed until they reach the target
// altitude.
struct Flight {
  std::string callsign;        // "ATC ID" of an aircraft, the name of a player
  std::string name;            // the service's object name; the callsign when not given
  double latitude = 0.0;       // degrees, north positive
  double longitude = 0.0;      // degrees, east positive
  double altitude = 0.0;       // feet above mean sea level
  double groundElevation = 0;  // feet; at or below it the aircraft is on the ground
  double heading = 0.0;        // degrees true, the direction of flight at the start
  double groundSpeed = 0.0;    // knots
  double verticalSpeed = 0.0;  // feet per minute
  double targetAltitude = 0;   // feet; where climbing or descending stops
  double indicatedOffset = 0;  // feet that the altimeter reads above the true altitude
  int slot = -1;               // players only: record of the network block, 0 to 255
};

struct Scenario {
  std::string source;              // the file, or "the default scenario"
  bool limitedMode = false;        // how the traffic service answers
  double magneticVariation = 0.0;  // degrees, east positive: true = magnetic + variation
  double clock = 0.0;              // the host's clock value at the start, seconds
  Flight user;
  std::vector<Flight> aircraft;
  std::vector<Flight> players;
};

// Reads a scenario from JSON text. `source` names the text in errors, which
// read "SOURCE: FIELD: PROBLEM", e.g. "a.json: aircraft[2].latitude: ...".
bool ParseScenario(const std::string& text, const std::string& source, Scenario& scenario,
                   std::string& error);
bool LoadScenarioFile(const std::string& path, Scenario& scenario, std::string& error);

// The built-in scenario: a busy terminal area.
Scenario DefaultScenario();

}  // namespace sim
