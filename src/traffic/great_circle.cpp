#include "traffic/great_circle.h"

#include <algorithm>
#include <cmath>

namespace {

// pi/180 rounded to single precision, not the double nearest it: ranges and
// bearings come out as the scope's 32-bit arithmetic gives them.
constexpr double kRadiansPerDegree = 0.01745329238474369;
// Nautical miles per radian: 60 times 180/pi rounded to single precision.
constexpr double kNmPerRadian = 3437.746810913086;

}  // namespace

void RangeAndBearing(const GeoPosition& first, const GeoPosition& second, float* rangeNm,
                     float* bearing) {
  const double phi1 = kRadiansPerDegree * first.latitude;
  const double lambda1 = kRadiansPerDegree * first.longitude;
  const double phi2 = kRadiansPerDegree * second.latitude;
  const double lambda2 = kRadiansPerDegree * second.longitude;

  // For equal or very close positions rounding can push the sum just past 1,
  // where the arc cosine has no value.
  const double cosine = std::cos(lambda2 - lambda1) * std::cos(phi1) * std::cos(phi2) +
                        std::sin(phi1) * std::sin(phi2);
  *rangeNm = static_cast<float>(std::acos(std::clamp(cosine, -1.0, 1.0)) * kNmPerRadian);
  *bearing = static_cast<float>(
      std::atan2(std::sin(lambda1 - lambda2) * std::cos(phi2),
                 std::cos(phi1) * std::sin(phi2) -
                     std::sin(phi1) * std::cos(phi2) * std::cos(lambda1 - lambda2)));
}
