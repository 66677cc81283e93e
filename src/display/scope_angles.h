// Angles on the scope. Bearings are turned into degrees with the 32-bit
// constant the scope has always used, a little above 180/pi, so that due
// north comes out just below 360 (and its text rounds to 360).
#pragma once

constexpr float kDegreesPerRadian = 57.29578f;
