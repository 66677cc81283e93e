// What a step of the panel window's session costs: the sample gauge run by
// the gauge runtime at its own zoom step (50 NM) over the built-in scenario
// that the window runs by default, and over the benchmark's skies of 0, 50
// and 556 targets, the module (velmara.so on libgdiplus, or velmara.dll
// under Wine) drawing its element, as the session does for each picture it
// shows:
//   update     the due events, the gauge's scripts, the traffic moving on;
//   draw       the module's frame of the element;
//   read-back  the element's pixels read back and the gauge painted with them;
//   shown      the gauge's picture read for the window;
//   skipped    a whole update that is not shown, which runs without a draw.
// Each figure is the median over the steps of a run of SECONDS (default 1),
// in microseconds; "per picture" is their sum, and "pictures/s" what one
// core gives at that cost.
//   velmara_session_bench MODULE GAUGE [SECONDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchmark_sky.h"
#include "session/panel_run.h"
#include "step_figures.h"

namespace {

using step_figures::Clock;
using step_figures::Median;
using step_figures::Microseconds;

[[noreturn]] void Fail(const std::string& error) {
  step_figures::Fail("session", error);
}

struct Figures {
  double update = 0.0;
  double draw = 0.0;
  double readBack = 0.0;
  double shown = 0.0;
  double skipped = 0.0;
};

// The targets of a benchmark sky, or kDefaultScenario for the built-in
// scenario that the window runs when it is given none.
constexpr int kDefaultScenario = -1;

Figures Measure(const std::string& module, const std::string& gauge, int targets, double seconds) {
  sim::PanelRunOptions options;
  options.modulePath = module;
  options.gaugePath = gauge;
  std::string scenario;
  if (targets != kDefaultScenario) {
    scenario = "session-bench-" + std::to_string(targets) + ".json";
    std::FILE* file = std::fopen(scenario.c_str(), "wb");
    if (file == nullptr) Fail("cannot write " + scenario);
    const std::string json = benchmark_sky::ScenarioJson(targets);
    std::fwrite(json.data(), 1, json.size(), file);
    std::fclose(file);
    options.traffic.scenario = scenario;
  }
  sim::PanelRun run;
  std::string error;
  if (!run.Start(options, error)) Fail(error);
  if (!scenario.empty()) std::remove(scenario.c_str());
  std::vector<uint32_t> picture;
  // The first updates set the gauge up and make the module's resources.
  for (int i = 0; i < 5; ++i) {
    if (!run.Step(true, error)) Fail(error);
  }
  std::vector<double> update, draw, readBack, shown, skipped;
  const Clock::time_point end = step_figures::After(seconds);
  do {
    if (!run.Step(true, error)) Fail(error);
    update.push_back(run.LastCost().update * 1e6);
    draw.push_back(run.LastCost().draw * 1e6);
    readBack.push_back(run.LastCost().readBack * 1e6);
    Clock::time_point start = Clock::now();
    run.Painter().ReadPixels(picture);
    shown.push_back(Microseconds(Clock::now() - start));
    start = Clock::now();
    if (!run.StepWithoutDraw(error)) Fail(error);
    skipped.push_back(Microseconds(Clock::now() - start));
  } while (Clock::now() < end);
  return Figures{Median(update), Median(draw), Median(readBack), Median(shown), Median(skipped)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: velmara_session_bench MODULE GAUGE [SECONDS]\n");
    return 2;
  }
  const std::string module = argv[1];
  const std::string gauge = argv[2];
  const double seconds = argc > 3 ? std::max(0.05, std::atof(argv[3])) : 1.0;
  std::printf("The window's session step, %s, median of %.1f s (us)\n", module.c_str(), seconds);
  std::printf("%8s %10s %10s %10s %10s %12s %10s %11s\n", "targets", "update", "draw", "read-back",
              "shown", "per picture", "skipped", "pictures/s");
  for (int targets : {kDefaultScenario, 0, 50, 556}) {
    const Figures f = Measure(module, gauge, targets, seconds);
    const double picture = f.update + f.draw + f.readBack + f.shown;
    const std::string row = targets == kDefaultScenario ? "default" : std::to_string(targets);
    std::printf("%8s %10.1f %10.1f %10.1f %10.1f %12.1f %10.1f %11.1f\n", row.c_str(), f.update,
                f.draw, f.readBack, f.shown, picture, f.skipped,
                picture > 0.0 ? 1e6 / picture : 0.0);
    std::fflush(stdout);
  }
  std::printf(
      "default: the built-in scenario at the gauge's own zoom step, as the window runs it;\n"
      "skipped: a whole update without a draw, as the session runs those it does not show.\n");
  return 0;
}
