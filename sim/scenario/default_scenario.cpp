#include "scenario.h"

namespace sim {

// Compiled in from default_scenario.json and default_scenario.track.
extern const char kDefaultScenarioJson[];
extern const char kDefaultScenarioTrack[];

Scenario DefaultScenario() {
  Scenario scenario;
  std::string error;
  // The text is part of the build and checked by the tests; it parses.
  ParseScenario(kDefaultScenarioJson, "the default scenario", "", scenario, error);
  scenario.track = kDefaultScenarioTrack;
  return scenario;
}

}  // namespace sim
