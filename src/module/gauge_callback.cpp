/*
 * Holds one number and one text for a gauge and makes its drawables. Getters and setters check the
 * property id first and leave everything untouched when they refuse. Each drawable takes its own
 * reference on the aircraft callback, so it can outlive the gauge callback that made it.
 */
#include "module/gauge_callback.h"

#include <cstring>
#include <new>

#include "display/drawing_parameters.h"
#include "module/aircraft_callback.h"
#include "module/drawable.h"
#include "module/properties.h"

namespace {
constexpr const char kInitialText[] = "hello world!";
}

ScopeGaugeCallback* ScopeGaugeCallback::Create(ScopeAircraftCallback* aircraft) {
  return new (std::nothrow) ScopeGaugeCallback(aircraft);
}

ScopeGaugeCallback::ScopeGaugeCallback(ScopeAircraftCallback* aircraft)
    : aircraft(aircraft), display(aircraft->Display()) {
  // Copies 13 bytes, the 12 characters and their terminator, into the buffer of 101.
  std::memcpy(textValue.data(), kInitialText, sizeof kInitialText);
  aircraft->AddReference();
}

ScopeGaugeCallback::~ScopeGaugeCallback() {
  aircraft->Release();
}

void ScopeGaugeCallback::Update() {
  numberValue += 1.0;
}

bool ScopeGaugeCallback::GetTextProperty(int32_t id, const char** text) {
  if (text == nullptr || id != PropertyId::kText) return false;
  *text = textValue.data();
  return true;
}

bool ScopeGaugeCallback::GetNumberProperty(int32_t id, double* value) {
  if (value == nullptr || id != PropertyId::kNumber) return false;
  *value = numberValue;
  return true;
}

bool ScopeGaugeCallback::SetTextProperty(int32_t id, const char* text) {
  if (text == nullptr || id != PropertyId::kText) return false;
  // Clearing all 101 bytes first removes the tail of a longer old text and leaves a terminator
  // after the at most 100 characters copied below.
  textValue.fill('\0');
  // Bounded: a host text without a terminator in its first 100 characters
  // is never read past them.
  for (size_t i = 0; i < kTextCapacity && text[i] != '\0'; ++i) textValue[i] = text[i];
  return true;
}

bool ScopeGaugeCallback::SetNumberProperty(int32_t id, double value) {
  if (id != PropertyId::kNumber) return false;
  numberValue = value;
  return true;
}

void* ScopeGaugeCallback::CreateDrawable(int32_t, CreationParameters* parameters) {
  // Without parameters nothing is declared, but the drawable is still created.
  if (parameters != nullptr) {
    for (const DrawingParameterDeclaration& parameter : kDrawingParameters) {
      parameters->DeclareParameter(parameter.name, parameter.id, parameter.typeCode);
    }
  }
  return ScopeDrawable::Create(aircraft);
}
