// Measurement drawing: not drawn yet.
#include "display/scope_display.h"

void ScopeDisplay::DrawMeasurement(const ScreenPoint&, const ScreenPoint&) {}

void ScopeDisplay::DrawTargetMarker(int32_t) {}
