// What a step of a whole panel costs: a panel.cfg of 30 gauges (the
// Velmara scope, and the sample panel's zoom knob and range readout, the
// readout from its CAB archive, over and over), run as one aircraft over the
// built-in scenario, the module (velmara.so on libgdiplus, or velmara.dll
// under Wine) drawing the scope, as the panel window's session runs it:
//   update   every gauge's update (events, scripts), the traffic moving on;
//   draw     the module's frame of the scope;
//   paint    every gauge painted, read back and laid into the window's picture;
//   skipped  a whole update that is not shown, which runs without a picture;
//   new      (linux) the C++ heap allocations of a step with its picture,
//            the module's and the host's, GDI+'s own not counted.
// Each figure is the median over the steps of a run of SECONDS (default 1),
// in microseconds; "per gauge" divides a step with its picture by the
// gauges, and "updates/s" is what one core gives at that cost (the
// simulator's panel needs 18).
//   velmara_cockpit_bench MODULE SAMPLE_PANEL GAUGES [SECONDS]
// SAMPLE_PANEL is the sample panel's folder in the build folder
// (sample-panel/panel), GAUGES the folder that holds Velmara/Scope.xml.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cockpit/cockpit_run.h"
#if defined(VELMARA_COUNT_ALLOCATIONS)
#include "allocation_counter.h"
#endif
#include "step_figures.h"

namespace {

namespace fs = std::filesystem;
using step_figures::Clock;
using step_figures::Median;
using step_figures::Microseconds;

constexpr int kGauges = 30;

[[noreturn]] void Fail(const std::string& error) {
  step_figures::Fail("panel", error);
}

// A panel folder of its own: the sample's gauges beside a panel.cfg of 30
// of them on a window of 1600 by 1200, the scope first.
fs::path MakePanel(const fs::path& sample) {
  const fs::path folder =
      fs::temp_directory_path() / ("velmara-panel-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  fs::copy(sample / "Knobs", folder / "Knobs", fs::copy_options::recursive);
  fs::copy_file(sample / "Instruments.cab", folder / "Instruments.cab");
  fs::copy_file(sample / "sample_background.bmp", folder / "sample_background.bmp");
  std::ofstream cfg(folder / "panel.cfg", std::ios::binary);
  cfg << "[Window Titles]\nWindow00=Bench\n\n[Window00]\nfile=sample_background.bmp\n"
         "size_mm=1600,1200\ngauge00=Velmara!Scope, 16, 16, 626\n";
  for (int i = 1; i < kGauges; ++i) {
    const int column = (i - 1) % 5;
    const int row = (i - 1) / 5;
    const int x = 660 + column * 186;
    const int y = 16 + row * 196;
    char line[128];
    if (i % 2 == 1)
      std::snprintf(line, sizeof line, "gauge%02d=Knobs!ZoomKnob, %d, %d, 160, 160\n", i, x, y);
    else
      std::snprintf(line, sizeof line, "gauge%02d=Instruments!Range, %d, %d, 180\n", i, x, y);
    cfg << line;
  }
  return folder;
}

struct Figures {
  double allocations = -1.0;  // none counted
  double update = 0.0;
  double draw = 0.0;
  double paint = 0.0;
  double skipped = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: velmara_cockpit_bench MODULE SAMPLE_PANEL GAUGES [SECONDS]\n");
    return 2;
  }
  const double seconds = argc > 4 ? std::max(0.05, std::atof(argv[4])) : 1.0;
  const fs::path folder = MakePanel(fs::u8path(argv[2]));
  sim::CockpitOptions options;
  options.modulePath = argv[1];
  options.panelPath = (folder / "panel.cfg").u8string();
  options.gaugesFolder = argv[3];
  Figures figures;
  size_t gauges = 0;
  {
    sim::CockpitRun run;
    std::string error;
    if (!run.Start(options, error)) Fail(error);
    run.PrintNewDiagnostics(stderr);
    gauges = run.Runtimes().size();
    if (!run.HasScope()) Fail("the module draws no scope in the panel");
    // The first updates set the gauges up and make the module's resources.
    for (int i = 0; i < 5; ++i) {
      if (!run.Step(true, error)) Fail(error);
    }
    std::vector<double> update, draw, paint, skipped, allocations;
    const Clock::time_point end = step_figures::After(seconds);
    do {
#if defined(VELMARA_COUNT_ALLOCATIONS)
      allocation_counter::Start();
      const bool stepped = run.Step(true, error);
      allocations.push_back(static_cast<double>(allocation_counter::Stop().operatorNew));
      if (!stepped) Fail(error);
#else
      if (!run.Step(true, error)) Fail(error);
#endif
      update.push_back(run.LastCost().update * 1e6);
      draw.push_back(run.LastCost().draw * 1e6);
      paint.push_back(run.LastCost().paint * 1e6);
      const Clock::time_point start = Clock::now();
      if (!run.Step(false, error, true, false)) Fail(error);
      skipped.push_back(Microseconds(Clock::now() - start));
    } while (Clock::now() < end);
    figures = {allocations.empty() ? -1.0 : Median(allocations), Median(update), Median(draw),
               Median(paint), Median(skipped)};
  }
  fs::remove_all(folder);
  const double step = figures.update + figures.draw + figures.paint;
  std::printf("A whole panel's step, %zu gauges on 1600x1200, %s, median of %.1f s (us)\n", gauges,
              argv[1], seconds);
  std::printf("%10s %10s %10s %10s %10s %10s %10s\n", "update", "draw", "paint", "per step",
              "per gauge", "skipped", "updates/s");
  std::printf("%10.1f %10.1f %10.1f %10.1f %10.1f %10.1f %10.1f\n", figures.update, figures.draw,
              figures.paint, step, gauges > 0 ? step / static_cast<double>(gauges) : 0.0,
              figures.skipped, step > 0.0 ? 1e6 / step : 0.0);
  if (figures.allocations >= 0.0)
    std::printf("C++ heap allocations of a step with its picture: %.0f\n", figures.allocations);
  std::printf("updates/s: steps with a picture one core gives; the simulator's panel needs 18.\n");
  return 0;
}
