// Module-wide state of the traffic subsystem, shared by every scope.
#pragma once

#include "host/token_variable.h"
#include "traffic/own_position.h"

struct TrafficState {
  // The host's clock value that paces the timed simulator queries.
  TokenVariable clock = MakeTokenVariable(Token::kClock);
  // Clock value of the last timed simulator query, of whichever list ran it.
  double lastTimedQuery = 0.0;

  // The user's aircraft: its three token records and the position last read.
  TokenVariable ownLatitude = MakeTokenVariable(Token::kLatitude);
  TokenVariable ownLongitude = MakeTokenVariable(Token::kLongitude);
  TokenVariable ownAltitude = MakeTokenVariable(Token::kAltitude);
  OwnPosition ownPosition{};
};

extern TrafficState trafficState;
