// One per aircraft panel: owns the aircraft's scope display, which every
// gauge and element of that aircraft draws through.
//
// Gauge callbacks and drawables each hold a reference on the aircraft
// callback that made them, so the display outlives every element that can
// draw through it, whatever order the host releases them in.
#pragma once

#include "module/callback_interfaces.h"
#include "module/host_object.h"

class ScopeDisplay;

class ScopeAircraftCallback final : public HostObject<ScopeAircraftCallback, IAircraftCallback> {
 public:
  // A new callback with a display of its own (null when memory ran out for
  // the display), or null when memory ran out for the callback.
  static ScopeAircraftCallback* Create();

  void* VELMARA_THISCALL CreateGaugeCallback() override;
  void VELMARA_THISCALL Update() override;

  ScopeDisplay* Display() const { return display; }

 private:
  friend HostObject;
  ScopeAircraftCallback() = default;
  ~ScopeAircraftCallback();

  ScopeDisplay* display = nullptr;  // owned
};
