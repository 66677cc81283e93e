#include "simulated_host.h"

namespace sim {

SimulatedHost::~SimulatedHost() {
  Unload();
}

bool SimulatedHost::Load(const std::string& modulePath, std::string& error) {
  return module_.Load(modulePath, panel_, error);
}

bool SimulatedHost::CreateElement(const std::string& callback, std::string& error) {
  PanelCallbackHandle panel(panel_.Registered(callback));
  if (!panel) {
    error = "the module registered no callback under \"" + callback + "\"";
    return false;
  }
  aircraft_ = panel.CreateAircraftCallback();
  if (!aircraft_) {
    error = "CreateAircraftCallback answered no aircraft callback";
    return false;
  }
  gauge_ = aircraft_.CreateGaugeCallback();
  if (!gauge_) {
    error = "CreateGaugeCallback answered no gauge callback";
    ReleaseElement();
    return false;
  }
  drawable_ = gauge_.CreateDrawable(0, &creation_);
  if (!drawable_) {
    error = "CreateDrawable answered no element";
    ReleaseElement();
    return false;
  }
  return true;
}

void SimulatedHost::ReleaseElement() {
  if (drawable_) drawable_.Release();
  if (gauge_) gauge_.Release();
  if (aircraft_) aircraft_.Release();
  drawable_ = DrawableHandle();
  gauge_ = GaugeCallbackHandle();
  aircraft_ = AircraftCallbackHandle();
}

void SimulatedHost::Unload() {
  ReleaseElement();
  module_.Unload();
}

bool SimulatedHost::Draw(void* deviceContext, int32_t width, int32_t height, bool withParameters) {
  if (!drawable_) return false;
  return drawable_.Draw(withParameters ? &drawParameters_ : nullptr, width, height, deviceContext);
}

}  // namespace sim
