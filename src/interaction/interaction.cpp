// The measuring tools' dialogue with the gauge: not run yet.
#include "display/scope_display.h"
#include "interaction/interaction_state.h"

InteractionState interactionState;

void ScopeDisplay::RunInteraction() {}

int32_t ScopeDisplay::FindTargetAt(const ScreenPoint&) {
  return -1;
}

void ScopeDisplay::MouseToScope(ScreenPoint& point) {
  point.x -= designWidth * 0.5f;
  point.y -= designHeight * 0.5f;
}

void ScopeDisplay::ResetAction() {}
