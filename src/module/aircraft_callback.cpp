#include "module/aircraft_callback.h"

#include <new>

#include "display/scope_display.h"
#include "module/ascii.h"
#include "module/gauge_callback.h"
#include "module/properties.h"

ScopeAircraftCallback* ScopeAircraftCallback::Create() {
  auto* callback = new (std::nothrow) ScopeAircraftCallback();
  if (callback != nullptr) callback->display = new (std::nothrow) ScopeDisplay();
  return callback;
}

ScopeAircraftCallback::~ScopeAircraftCallback() {
  if (display != nullptr) {
    display->ReleaseResources();
    delete display;
  }
}

uint32_t ScopeAircraftCallback::AddReference() { return referenceCount.Add(); }

uint32_t ScopeAircraftCallback::Release() {
  const uint32_t count = referenceCount.Drop();
  if (count == 0) delete this;
  return count;
}

void* ScopeAircraftCallback::QueryByName(const char* name) {
  if (name == nullptr || !EqualsIgnoringAsciiCase(name, kCallbackName)) return nullptr;
  return this;
}

void* ScopeAircraftCallback::CreateGaugeCallback() { return ScopeGaugeCallback::Create(this); }

void ScopeAircraftCallback::Update() {}
