// One per gauge that names the callback: carries the gauge properties
// "floatval" and "stringval" and creates the custom-drawn elements.
#pragma once

#include <array>
#include <cstddef>

#include "module/callback_interfaces.h"
#include "module/host_object.h"

class ScopeAircraftCallback;
class ScopeDisplay;

class ScopeGaugeCallback final : public HostObject<ScopeGaugeCallback, IGaugeCallback> {
 public:
  static constexpr std::size_t kTextCapacity = 100;  // characters held of "stringval"

  // A new gauge callback holding a reference on `aircraft`, or null.
  static ScopeGaugeCallback* Create(ScopeAircraftCallback* aircraft);

  void VELMARA_THISCALL Update() override;
  bool VELMARA_THISCALL GetTextProperty(int32_t id, const char** text) override;
  bool VELMARA_THISCALL GetNumberProperty(int32_t id, double* value) override;
  bool VELMARA_THISCALL SetTextProperty(int32_t id, const char* text) override;
  bool VELMARA_THISCALL SetNumberProperty(int32_t id, double value) override;
  void* VELMARA_THISCALL CreateDrawable(int32_t elementId, CreationParameters* parameters) override;

 private:
  friend HostObject;
  explicit ScopeGaugeCallback(ScopeAircraftCallback* aircraft);
  ~ScopeGaugeCallback();

  double numberValue = 0.0;
  std::array<char, kTextCapacity + 1> textValue{};  // always zero-terminated
  ScopeAircraftCallback* aircraft;                  // referenced, not owned
  ScopeDisplay* display;                            // the aircraft's, not owned
};
