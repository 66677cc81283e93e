// One panel update of the sample gauge through the gauge runtime, without
// drawing: a pointer move delivered to the scope's area, the update script,
// the elements' strings and the eight parameters of the scope element, all
// on the host's store of local variables. Counts the heap allocations of
// an update after the first.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "display/drawing_parameters.h"
#include "gauge/gauge_runtime.h"
#include "host/element_objects.h"
#include "host/panel_host.h"

namespace {

void SampleGaugeUpdate(benchmark::State& state) {
  sim::PanelHost panel;
  sim::GaugeDiagnostics diagnostics(VELMARA_SAMPLE_GAUGE);
  sim::GaugeRuntime runtime(panel, diagnostics);
  if (!runtime.Load(VELMARA_SAMPLE_GAUGE) || diagnostics.HasError()) {
    state.SkipWithError("the sample gauge does not load");
    return;
  }
  std::vector<sim::DeclaredParameter> declared;
  for (const DrawingParameterDeclaration& parameter : kDrawingParameters)
    declared.push_back({parameter.name, parameter.id, parameter.typeCode});
  sim::HostDrawParameters parameters;
  runtime.BindElement(declared, &parameters);

  double x = 0.0;
  auto update = [&] {
    runtime.Tick();
    x = x >= 600.0 ? 0.0 : x + 1.0;
    runtime.Deliver(sim::GaugeEvent{runtime.Seconds(), sim::PointerEvent::kMove, x, 200.0});
    runtime.Update();
  };
  update();  // the first update sets the gauge's variables
  uint64_t allocations = 0;
  uint64_t updates = 0;
  for (auto _ : state) {
    allocation_counter::Start();
    update();
    const allocation_counter::Counts counts = allocation_counter::Stop();
    allocations += counts.operatorNew + counts.malloc;
    ++updates;
  }
  state.counters["allocations/update"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(updates));
}

BENCHMARK(SampleGaugeUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
