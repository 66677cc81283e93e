// The flight simulator with one aircraft panel and one gauge that places the
// scope element: loads the module, runs the creation chain down to the
// drawable and hands it frames. Tools, tests and fuzzers build on it.
#pragma once

#include <cstdint>
#include <string>

#include "element_objects.h"
#include "loaded_module.h"
#include "module_objects.h"
#include "panel_host.h"

namespace sim {

class SimulatedHost {
 public:
  SimulatedHost() = default;
  ~SimulatedHost();
  SimulatedHost(const SimulatedHost&) = delete;
  SimulatedHost& operator=(const SimulatedHost&) = delete;

  PanelHost& Panel() { return panel_; }
  HostDrawParameters& Parameters() { return drawParameters_; }
  const HostCreationParameters& Creation() const { return creation_; }

  // Loads the module and initialises it. Host services that the module looks
  // for when elements are created (the traffic service) are registered in
  // Panel() before CreateElement.
  bool Load(const std::string& modulePath, std::string& error);
  // Panel callback from the registry, then aircraft callback, gauge callback
  // and drawable; `error` names the step that answered nothing.
  bool CreateElement(std::string& error) { return CreateElement("VELMARA", error); }
  // The same for the panel callback of another name, as a gauge names it.
  bool CreateElement(const std::string& callback, std::string& error);
  // Releases the drawable, the gauge callback and the aircraft callback.
  void ReleaseElement();
  // ReleaseElement, ShutdownModule and unloading.
  void Unload();

  // One frame: Draw(parameters, width, height, dc) on the drawable.
  bool Draw(void* deviceContext, int32_t width, int32_t height, bool withParameters = true);

  // The module as loaded: its records.
  const LoadedModule& Module() const { return module_; }

  PanelCallbackHandle PanelCallback() { return PanelCallbackHandle(panel_.Registered("VELMARA")); }
  AircraftCallbackHandle& Aircraft() { return aircraft_; }
  GaugeCallbackHandle& Gauge() { return gauge_; }
  DrawableHandle& Drawable() { return drawable_; }

 private:
  PanelHost panel_;
  LoadedModule module_;
  HostCreationParameters creation_;
  HostDrawParameters drawParameters_;
  AircraftCallbackHandle aircraft_;
  GaugeCallbackHandle gauge_;
  DrawableHandle drawable_;
};

}  // namespace sim
