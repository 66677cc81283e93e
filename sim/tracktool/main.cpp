// velmara-track: records the horizontal motion of a scenario, computed with
// GeographicLib, into a track that hosts without geodesy replay.
//   velmara-track [--seconds N] [--step S] [SCENARIO.json] OUTPUT.track
// Without a scenario it records the built-in default; its track is
// sim/scenario/default_scenario.track.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "scenario/scenario.h"
#include "traffic/geodesic_motion.h"
#include "traffic/recorded_track.h"

int main(int argc, char** argv) {
  double seconds = sim::kTrackSeconds;
  double step = sim::kTrackStep;
  std::string files[2];
  int fileCount = 0;
  for (int i = 1; i < argc; ++i) {
    if ((std::strcmp(argv[i], "--seconds") == 0 || std::strcmp(argv[i], "--step") == 0) &&
        i + 1 < argc) {
      double& value = std::strcmp(argv[i], "--seconds") == 0 ? seconds : step;
      value = std::strtod(argv[i + 1], nullptr);
      ++i;
    } else if (argv[i][0] != '-' && fileCount < 2) {
      files[fileCount++] = argv[i];
    } else {
      fileCount = 3;
      break;
    }
  }
  if (fileCount < 1 || fileCount > 2 || !(step > 0.0) || !(seconds >= 0.0) ||
      seconds / step > 1e6) {
    std::fprintf(stderr,
                 "usage: velmara-track [--seconds N] [--step S] [SCENARIO.json] OUTPUT.track\n");
    return 2;
  }
  sim::Scenario scenario = sim::DefaultScenario();
  std::string error;
  if (fileCount == 2 && !sim::LoadScenarioFile(files[0], scenario, error)) {
    std::fprintf(stderr, "velmara-track: %s\n", error.c_str());
    return 1;
  }
  const size_t objects = 1 + scenario.aircraft.size() + scenario.players.size();
  const std::string text =
      sim::RecordTrack(*sim::MakeGeodesicMotion(scenario), objects, step, seconds);
  const std::string& output = files[fileCount - 1];
  std::ofstream out(output, std::ios::binary);
  out << text;
  if (!out) {
    std::fprintf(stderr, "velmara-track: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
