#include "scenario.h"

namespace sim {

// Compiled in from default_scenario.json.
extern const char kDefaultScenarioJson[];

Scenario DefaultScenario() {
  Scenario scenario;
  std::string error;
  // The text is part of the build and checked by the tests; it parses.
  ParseScenario(kDefaultScenarioJson, "the default scenario", scenario, error);
  return scenario;
}

}  // namespace sim
