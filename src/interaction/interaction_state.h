// Module-wide state of the measuring tools, shared by every scope display.
#pragma once

#include <cstdint>

#include "display/screen_point.h"

struct InteractionState {
  // Ids of the tool's panel variables, looked up on first use.
  bool variableIdsKnown = false;
  int32_t userActionId = 0;
  int32_t actionStepId = 0;
  int32_t mouseMoveXId = 0;
  int32_t mouseMoveYId = 0;

  // The points the tracking steps store, in scope units.
  ScreenPoint firstPoint;
  ScreenPoint secondPoint;
};

extern InteractionState interactionState;
