/*
 * Ties the life of one scope display to a reference-counted callback, and makes gauge callbacks
 * that keep both alive.
 */
#include "module/aircraft_callback.h"

#include <new>

#include "display/scope_display.h"
#include "module/gauge_callback.h"

ScopeAircraftCallback* ScopeAircraftCallback::Create() {
  auto* callback = new (std::nothrow) ScopeAircraftCallback();
  if (callback != nullptr) callback->display = new (std::nothrow) ScopeDisplay();
  return callback;
}

// Runs inside the last Release, when no gauge callback or drawable holds a reference.
ScopeAircraftCallback::~ScopeAircraftCallback() {
  if (display != nullptr) {
    display->ReleaseResources();
    delete display;
  }
}

void* ScopeAircraftCallback::CreateGaugeCallback() {
  return ScopeGaugeCallback::Create(this);
}

void ScopeAircraftCallback::Update() {}
