// The gauge runtime on any gauge file and any events: the input is a gauge's
// XML, then (after a line "%%EVENTS%%") an events file. The gauge is read,
// compiled and checked, and run for a few updates with the events delivered;
// what a window's watch and outlines read of it is read after each update,
// and each mouse event's line written as a recording writes it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gauge/gauge_checker.h"
#include "gauge/gauge_events.h"
#include "gauge/gauge_runtime.h"
#include "host/element_objects.h"
#include "host/panel_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find("\n%%EVENTS%%\n");
  const std::string gauge = input.substr(0, split);
  const std::string eventsText = split == std::string::npos ? "" : input.substr(split + 12);

  sim::PanelHost panel;
  sim::GaugeDiagnostics diagnostics("fuzz.xml");
  sim::GaugeRuntime runtime(panel, diagnostics);
  if (!runtime.LoadText(gauge, "")) return 0;
  sim::ModuleFacts facts;
  facts.callbacks = {"VELMARA"};
  facts.parameters = {{"Brightness", 0, 3}, {"Thickness", 1, 2}, {"Sweep", 4, 1}};
  facts.variables = {"ZoomStep0", "User_Action"};
  sim::CheckGauge(runtime, facts, diagnostics);
  sim::HostDrawParameters parameters;
  runtime.BindElement(facts.parameters, &parameters);

  std::vector<sim::GaugeEvent> events;
  sim::GaugeDiagnostics eventDiagnostics("fuzz.events");
  sim::ParseGaugeEvents(eventsText, events, eventDiagnostics);
  size_t next = 0;
  for (int update = 0; update < 24; ++update) {
    runtime.Tick();
    for (int i = 0; i < 64 && next < events.size(); ++i) runtime.Deliver(events[next++]);
    runtime.Update();
    for (const sim::GaugeRuntime::VariableUse& use : runtime.VariableUses()) {
      if (use.text)
        runtime.TextOf(use);
      else
        runtime.ValueOf(use);
    }
    for (const sim::GaugeArea* area : runtime.ShownAreas()) runtime.Tooltip(*area);
  }
  for (const sim::GaugeEvent& event : events) {
    if (!event.drives && event.local.empty()) sim::PointerEventLine(event);
  }
  return 0;
}
