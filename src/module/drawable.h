// One per custom-drawn element: hands every frame to the aircraft's display.
#pragma once

#include "module/callback_interfaces.h"
#include "module/host_object.h"

class ScopeAircraftCallback;
class ScopeDisplay;

class ScopeDrawable final : public HostObject<ScopeDrawable, IDrawable> {
 public:
  // A new drawable holding a reference on `aircraft`, or null.
  static ScopeDrawable* Create(ScopeAircraftCallback* aircraft);

  uint32_t VELMARA_THISCALL AnswerOne() override;
  void VELMARA_THISCALL Update() override;
  void VELMARA_THISCALL AcceptNotice(uint32_t) override;
  bool VELMARA_THISCALL Draw(DrawParameters* parameters, int32_t width, int32_t height, HDC dc,
                             uint32_t) override;
  bool VELMARA_THISCALL RefuseRequest(uint32_t, uint32_t, uint32_t, uint32_t) override;
  bool VELMARA_THISCALL RefuseQuery(uint32_t) override;

 private:
  friend HostObject;
  explicit ScopeDrawable(ScopeAircraftCallback* aircraft);
  ~ScopeDrawable();

  ScopeAircraftCallback* aircraft;  // referenced, not owned
  ScopeDisplay* display;            // the aircraft's, not owned
};
