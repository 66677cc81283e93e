// The flight simulator with one aircraft panel and the gauges that place
// the scope element: loads the module, runs the creation chain down to the
// drawables and hands them frames. Tools, tests and fuzzers build on it;
// most use the one element of CreateElement, a whole panel one element for
// each of its gauges that has one (AddElement).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "element_objects.h"
#include "loaded_module.h"
#include "module_objects.h"
#include "panel_host.h"

namespace sim {

// One custom-drawn element of one gauge of the aircraft: the gauge callback
// that the aircraft callback made for the gauge, the drawable that the gauge
// callback made for the element, and the host's parameters objects of the
// element, handed to the module when it is made and on every frame.
class HostElement {
 public:
  HostElement() = default;
  HostElement(const HostElement&) = delete;
  HostElement& operator=(const HostElement&) = delete;

  GaugeCallbackHandle& Gauge() { return gauge_; }
  DrawableHandle& Drawable() { return drawable_; }
  HostDrawParameters& Parameters() { return drawParameters_; }
  const HostCreationParameters& Creation() const { return creation_; }

  // One frame: Draw(parameters, width, height, dc) on the drawable; false
  // when there is none.
  bool Draw(void* deviceContext, int32_t width, int32_t height, bool withParameters = true);

 private:
  friend class SimulatedHost;
  // The gauge callback of the aircraft's and its drawable; `error` names the
  // step that answered nothing.
  bool Create(AircraftCallbackHandle& aircraft, std::string& error);
  void ReleaseDrawable();
  void ReleaseGauge();

  HostCreationParameters creation_;
  HostDrawParameters drawParameters_;
  GaugeCallbackHandle gauge_;
  DrawableHandle drawable_;
};

class SimulatedHost {
 public:
  SimulatedHost() = default;
  ~SimulatedHost();
  SimulatedHost(const SimulatedHost&) = delete;
  SimulatedHost& operator=(const SimulatedHost&) = delete;

  PanelHost& Panel() { return panel_; }
  HostDrawParameters& Parameters() { return first_.Parameters(); }
  const HostCreationParameters& Creation() const { return first_.Creation(); }

  // Loads the module and initialises it. Host services that the module looks
  // for when elements are created (the traffic service) are registered in
  // Panel() before CreateElement.
  bool Load(const std::string& modulePath, std::string& error);
  // Panel callback from the registry, then aircraft callback, gauge callback
  // and drawable; `error` names the step that answered nothing.
  bool CreateElement(std::string& error) { return CreateElement("VELMARA", error); }
  // The same for the panel callback of another name, as a gauge names it.
  bool CreateElement(const std::string& callback, std::string& error);
  // The element of one more gauge of the aircraft, as the simulator makes
  // one for each gauge of a panel: the first is CreateElement's (Element()),
  // each further one a gauge callback of the same aircraft callback and its
  // drawable, drawn through the aircraft's one display. Null with `error`
  // when the module made none, or when `callback` is not the panel callback
  // the aircraft callback came from. Valid until ReleaseElement.
  HostElement* AddElement(const std::string& callback, std::string& error);
  // Releases the drawables, then the gauge callbacks, then the aircraft
  // callback, as the simulator does when the aircraft goes.
  void ReleaseElement();
  // ReleaseElement, ShutdownModule and unloading.
  void Unload();

  // One frame of CreateElement's element: Draw(parameters, width, height,
  // dc) on its drawable.
  bool Draw(void* deviceContext, int32_t width, int32_t height, bool withParameters = true) {
    return first_.Draw(deviceContext, width, height, withParameters);
  }

  // The module as loaded: its records.
  const LoadedModule& Module() const { return module_; }

  PanelCallbackHandle PanelCallback() { return PanelCallbackHandle(panel_.Registered("VELMARA")); }
  AircraftCallbackHandle& Aircraft() { return aircraft_; }
  HostElement& Element() { return first_; }
  GaugeCallbackHandle& Gauge() { return first_.Gauge(); }
  DrawableHandle& Drawable() { return first_.Drawable(); }

 private:
  PanelHost panel_;
  LoadedModule module_;
  AircraftCallbackHandle aircraft_;
  void* aircraftPanel_ = nullptr;  // the panel callback the aircraft callback came from
  HostElement first_;
  std::vector<std::unique_ptr<HostElement>> further_;  // in the order made
};

}  // namespace sim
