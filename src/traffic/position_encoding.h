// The encodings in which the host's tokens and the network client's records
// give a position: latitude in 40007000 units to the full circle, longitude
// in 2^48 units to the full circle, altitude in metres.
#pragma once

namespace PositionEncoding {

// The double nearest 1/40007000.
constexpr double kPerLatitudeUnit = 2.4995625765491038e-8;
constexpr double kPerLongitudeUnit = 0x1p-48;
// Metres to feet to four places: the displayed altitudes are computed with
// this factor, not the exact 3.28084.
constexpr double kFeetPerMetre = 3.2808;

inline double LatitudeDegrees(double units) {
  return units * 360.0 * kPerLatitudeUnit;
}
inline double LongitudeDegrees(double units) {
  return units * 360.0 * kPerLongitudeUnit;
}
inline double Feet(double metres) {
  return metres * kFeetPerMetre;
}

}  // namespace PositionEncoding
