#include "simulated_host.h"

namespace sim {

bool HostElement::Create(AircraftCallbackHandle& aircraft, std::string& error) {
  gauge_ = aircraft.CreateGaugeCallback();
  if (!gauge_) {
    error = "CreateGaugeCallback answered no gauge callback";
    return false;
  }
  drawable_ = gauge_.CreateDrawable(0, &creation_);
  if (!drawable_) {
    error = "CreateDrawable answered no element";
    return false;
  }
  return true;
}

void HostElement::ReleaseDrawable() {
  if (drawable_) drawable_.Release();
  drawable_ = DrawableHandle();
}

void HostElement::ReleaseGauge() {
  if (gauge_) gauge_.Release();
  gauge_ = GaugeCallbackHandle();
}

bool HostElement::Draw(void* deviceContext, int32_t width, int32_t height, bool withParameters) {
  if (!drawable_) return false;
  return drawable_.Draw(withParameters ? &drawParameters_ : nullptr, width, height, deviceContext);
}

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
  aircraftPanel_ = panel.Raw();
  if (!first_.Create(aircraft_, error)) {
    ReleaseElement();
    return false;
  }
  return true;
}

HostElement* SimulatedHost::AddElement(const std::string& callback, std::string& error) {
  if (!aircraft_) return CreateElement(callback, error) ? &first_ : nullptr;
  void* panel = panel_.Registered(callback);
  if (panel == nullptr) {
    error = "the module registered no callback under \"" + callback + "\"";
    return nullptr;
  }
  if (panel != aircraftPanel_) {
    error = "the aircraft's elements are those of another panel callback than \"" + callback + "\"";
    return nullptr;
  }
  auto element = std::make_unique<HostElement>();
  if (!element->Create(aircraft_, error)) {
    element->ReleaseDrawable();
    element->ReleaseGauge();
    return nullptr;
  }
  further_.push_back(std::move(element));
  return further_.back().get();
}

void SimulatedHost::ReleaseElement() {
  for (auto element = further_.rbegin(); element != further_.rend(); ++element)
    (*element)->ReleaseDrawable();
  first_.ReleaseDrawable();
  for (auto element = further_.rbegin(); element != further_.rend(); ++element)
    (*element)->ReleaseGauge();
  first_.ReleaseGauge();
  further_.clear();
  if (aircraft_) aircraft_.Release();
  aircraft_ = AircraftCallbackHandle();
  aircraftPanel_ = nullptr;
}

void SimulatedHost::Unload() {
  ReleaseElement();
  module_.Unload();
}

}  // namespace sim
