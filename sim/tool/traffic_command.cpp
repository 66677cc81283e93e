#include "tool/traffic_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tool/command_report.h"
#include "tool/frame_command.h"
#include "world/aircraft_placement.h"
#include "world/scenario.h"
#include "world/world.h"

namespace sim {

namespace {

// The altitude bands of the scope's colours, by the altitude a data block
// shows.
const char* Band(double altitude) {
  if (altitude > 40000) return "above 40000";
  if (altitude > 30000) return "30000-40000";
  if (altitude > 20000) return "20000-30000";
  if (altitude > 10000) return "10000-20000";
  return "up to 10000";
}

}  // namespace

int TrafficCommand(int argc, const char* const* argv) {
  FrameRequest request;
  if (const std::optional<int> done =
          ReadRequest(Command::kTraffic, "traffic", argc, argv, request))
    return *done;
  std::string error;
  if (request.traffic.scenario == "none") {
    PrintLine("the scenario none has no traffic");
    return 0;
  }
  Scenario scenario;
  if (!LoadRequestedScenario(request.traffic, scenario, error))
    return ReportFailure("traffic", error);
  std::unique_ptr<World> world = World::Create(scenario, error);
  if (world == nullptr) return ReportFailure("traffic", error);
  world->SetTime(request.traffic.time);
  const TrafficModel& model = world->Model();

  struct Row {
    Sighting sighting;
    std::string callsign;
  };
  std::vector<Row> rows;
  for (const auto* group : {&model.Aircraft(), &model.Players()}) {
    for (const AircraftState& state : *group) {
      const std::optional<Sighting> sighting = FindSighting(model, state.callsign);
      // A callsign given twice is found as its first aircraft: list each once.
      if (sighting && sighting->aircraft == &state) rows.push_back({*sighting, state.callsign});
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return a.sighting.rangeNm < b.sighting.rangeNm;
  });

  const double step = request.settings.zoomStep;
  const std::optional<double> range = ZoomRangeNm(step);
  const AircraftState& user = model.User();
  char scope[32] = "no scope";
  if (range) std::snprintf(scope, sizeof scope, "%g NM", *range);
  std::printf("%s at %g s; zoom step %g (%s); user %s at %.4f %.4f, %.0f ft\n",
              scenario.source.c_str(), request.traffic.time, step, scope, user.callsign.c_str(),
              user.latitude, user.longitude, user.altitude);
  std::printf("%-16s %-8s %9s %7s %11s %-12s %s\n", "callsign", "kind", "range NM", "bearing",
              "altitude ft", "band", "on the scope");
  for (const Row& row : rows) {
    const AircraftState& state = *row.sighting.aircraft;
    const double shown = scenario.limitedMode ? state.altitude : state.indicatedAltitude;
    std::optional<int> smallest = SmallestStepShowing(row.sighting);
    std::string onScope = ShownAt(row.sighting, step) ? "yes"
                          : smallest ? "no (zoom step " + std::to_string(*smallest) + ")"
                                     : "no";
    const double bearing = std::fmod(std::round(row.sighting.bearingDegrees), 360.0);
    std::printf("%-16s %-8s %9.1f %7.0f %11.0f %-12s %s\n", row.callsign.c_str(),
                row.sighting.player ? "player" : "aircraft", row.sighting.rangeNm, bearing, shown,
                Band(shown), onScope.c_str());
  }
  return 0;
}

}  // namespace sim
