/*
 * Passes each frame to the aircraft's display and answers the other calls with fixed values. The
 * reference taken at construction and dropped at destruction keeps that display alive in between.
 */
#include "module/drawable.h"

#include <new>

#include "display/scope_display.h"
#include "module/aircraft_callback.h"

ScopeDrawable* ScopeDrawable::Create(ScopeAircraftCallback* aircraft) {
  return new (std::nothrow) ScopeDrawable(aircraft);
}

ScopeDrawable::ScopeDrawable(ScopeAircraftCallback* aircraft)
    : aircraft(aircraft), display(aircraft->Display()) {
  aircraft->AddReference();
}

ScopeDrawable::~ScopeDrawable() {
  aircraft->Release();
}

uint32_t ScopeDrawable::AnswerOne() {
  return 1;
}

void ScopeDrawable::Update() {}

void ScopeDrawable::AcceptNotice(uint32_t) {}

bool ScopeDrawable::Draw(DrawParameters* parameters, int32_t width, int32_t height, HDC dc,
                         uint32_t) {
  // The display is null when its allocation failed; the frame is then skipped but still reported
  // as drawn.
  if (display != nullptr) display->DrawFrame(dc, width, height, parameters);
  return true;
}

bool ScopeDrawable::RefuseRequest(uint32_t, uint32_t, uint32_t, uint32_t) {
  return false;
}

bool ScopeDrawable::RefuseQuery(uint32_t) {
  return false;
}
