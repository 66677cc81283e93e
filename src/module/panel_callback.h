// The module's callback object, registered with the host under "VELMARA".
// It hands out one aircraft callback per aircraft panel and translates the
// gauges' property keywords into ids and back.
#pragma once

#include "module/callback_interfaces.h"
#include "module/host_object.h"

class ScopePanelCallback final : public HostObject<ScopePanelCallback, IPanelCallback> {
 public:
  uint32_t VELMARA_THISCALL AnswerOne() override;
  void* VELMARA_THISCALL CreateAircraftCallback(uint32_t) override;
  bool VELMARA_THISCALL KeywordToProperty(const char* keyword, int32_t* id) override;
  bool VELMARA_THISCALL PropertyToKeyword(int32_t id, char** keyword) override;
  bool VELMARA_THISCALL PropertyUnits(int32_t id, int32_t* unitCode) override;
};
