// One per aircraft panel: owns the aircraft's scope display, which every
// gauge and element of that aircraft draws through.
//
// Gauge callbacks and drawables each hold a reference on the aircraft
// callback that made them, so the display outlives every element that can
// draw through it, whatever order the host releases them in.
#pragma once

#include "module/callback_interfaces.h"
#include "module/reference_count.h"

class ScopeDisplay;

class ScopeAircraftCallback final : public IAircraftCallback {
 public:
  // A new callback with a display of its own (null when memory ran out for
  // the display), or null when memory ran out for the callback.
  static ScopeAircraftCallback* Create();

  uint32_t VELMARA_THISCALL AddReference() override;
  uint32_t VELMARA_THISCALL Release() override;
  void* VELMARA_THISCALL QueryByName(const char* name) override;
  void* VELMARA_THISCALL CreateGaugeCallback() override;
  void VELMARA_THISCALL Update() override;

  ScopeDisplay* Display() const { return display; }

 private:
  ScopeAircraftCallback() = default;
  ~ScopeAircraftCallback();

  ReferenceCount referenceCount;
  ScopeDisplay* display = nullptr;  // owned
};
