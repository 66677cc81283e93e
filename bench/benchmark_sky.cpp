#include "benchmark_sky.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace benchmark_sky {

namespace {
constexpr double kOwnLatitude = 47.45;
constexpr double kOwnLongitude = 8.55;
}  // namespace

sim::Scenario ScenarioWith(int targets) {
  sim::Scenario scenario;
  scenario.source = "benchmark";
  scenario.clock = 1000.0;
  scenario.user.callsign = "OWN";
  scenario.user.latitude = kOwnLatitude;
  scenario.user.longitude = kOwnLongitude;
  scenario.user.altitude = 3000.0;
  const int aircraft = targets > 0 ? std::min(targets, 300) : 0;
  const int players = std::max(targets - aircraft, 0);
  for (int i = 0; i < aircraft + players; ++i) {
    sim::Flight flight;
    const double angle = i * 2.399963;  // golden angle: spread evenly
    const double distance = 0.03 + 0.45 * std::sqrt((i + 0.5) / (aircraft + players));
    flight.latitude = kOwnLatitude + distance * std::cos(angle);
    flight.longitude = kOwnLongitude + distance * std::sin(angle) * 1.48;
    flight.altitude = 2000.0 + (i * 1370) % 42000;
    flight.heading = (i * 37) % 360;
    flight.groundSpeed = 120.0 + (i * 11) % 380;
    char name[16];
    std::snprintf(name, sizeof name, i < aircraft ? "AI%03d" : "NP%03d", i);
    flight.callsign = name;
    if (i < aircraft) {
      scenario.aircraft.push_back(flight);
    } else {
      flight.slot = i - aircraft;
      scenario.players.push_back(flight);
    }
  }
  return scenario;
}

std::string ScenarioJson(int targets) {
  const sim::Scenario scenario = ScenarioWith(targets);
  auto flight = [](const sim::Flight& f, bool player) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"callsign\": \"%s\", \"latitude\": %.9g, \"longitude\": %.9g, "
                  "\"altitude\": %.9g, \"heading\": %.9g, \"groundSpeed\": %.9g",
                  f.callsign.c_str(), f.latitude, f.longitude, f.altitude, f.heading,
                  f.groundSpeed);
    std::string json = text;
    if (player) json += ", \"slot\": " + std::to_string(f.slot);
    return json + "}";
  };
  auto list = [&](const std::vector<sim::Flight>& flights, bool players) {
    std::string json = "[";
    for (size_t i = 0; i < flights.size(); ++i)
      json += (i > 0 ? ",\n    " : "\n    ") + flight(flights[i], players);
    return json + "]";
  };
  char clock[32];
  std::snprintf(clock, sizeof clock, "%.9g", scenario.clock);
  return std::string("{\n  \"clock\": ") + clock +
         ",\n  \"user\": " + flight(scenario.user, false) +
         ",\n  \"aircraft\": " + list(scenario.aircraft, false) +
         ",\n  \"players\": " + list(scenario.players, true) + "\n}\n";
}

int Plotted(int targets) {
  return std::min(targets, 299) + std::max(targets - 300, 0);
}

}  // namespace benchmark_sky
