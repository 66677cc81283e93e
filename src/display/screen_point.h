// A position on the scope in scope units: origin at the user's aircraft,
// x to the right (east), y downwards (south).
#pragma once

struct ScreenPoint {
  float x = 0.0f;
  float y = 0.0f;
};
