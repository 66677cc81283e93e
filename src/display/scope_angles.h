// Angles on the scope: bearings in radians from the traffic, degrees for
// GDI+ and the labels.
#pragma once

// Radians to degrees: a 32-bit value a little above 180/pi, so that due
// north comes out just below 360 and its label rounds to 360.
constexpr float kDegreesPerRadian = 57.29578f;
// Degrees to radians, in double precision, for the furniture's turns.
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
// A full turn in radians.
constexpr double kFullCircle = 6.283185307179586;
