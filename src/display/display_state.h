// Module-wide state of the radar display, shared by every scope display.
#pragma once

#include <cstdint>

#include "display/sweep_angle.h"
#include "host/token_variable.h"

struct DisplayState {
  // The sweep line's angle; set at load, never reset while loaded.
  SweepAngle sweepAngle;

  // Ids of the traffic-source switches, looked up on the first plotting pass.
  bool sourceSwitchIdsKnown = false;
  int32_t sourceFsaiId = 0;
  int32_t sourceHalvexId = 0;

  // Magnetic variation, refreshed where headings and bearings need it.
  TokenVariable magneticVariation = MakeTokenVariable(Token::kMagneticVariation);
};

extern DisplayState displayState;
