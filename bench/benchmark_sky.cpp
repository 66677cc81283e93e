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
#if defined(_WIN32)
  // The win32 host has no geodesy and replays a recorded track: the sky's
  // one position, held (the benchmark's clock stands still anyway).
  scenario.track = StillTrack(scenario);
#endif
  return scenario;
}

std::string StillTrack(const sim::Scenario& scenario) {
  constexpr double kEarthRadiusMetres = 6371000.0;
  constexpr double kRadians = 3.14159265358979323846 / 180.0;
  std::vector<const sim::Flight*> objects = {&scenario.user};
  for (const sim::Flight& flight : scenario.aircraft) objects.push_back(&flight);
  for (const sim::Flight& flight : scenario.players) objects.push_back(&flight);
  std::string text =
      "velmara-track 1\nobjects " + std::to_string(objects.size()) + " step 1 samples 2\n";
  char line[128];
  for (int sample = 0; sample < 2; ++sample) {
    for (const sim::Flight* flight : objects) {
      const double f1 = scenario.user.latitude * kRadians;
      const double f2 = flight->latitude * kRadians;
      const double dl = (flight->longitude - scenario.user.longitude) * kRadians;
      const double cosine =
          std::sin(f1) * std::sin(f2) + std::cos(f1) * std::cos(f2) * std::cos(dl);
      const double distance = kEarthRadiusMetres * std::acos(std::min(1.0, std::max(-1.0, cosine)));
      std::snprintf(line, sizeof line, "%.8f %.8f %.4f %.2f\n", flight->latitude, flight->longitude,
                    flight->heading, distance);
      text += line;
    }
  }
  return text;
}

int Plotted(int targets) {
  return std::min(targets, 299) + std::max(targets - 300, 0);
}

}  // namespace benchmark_sky
