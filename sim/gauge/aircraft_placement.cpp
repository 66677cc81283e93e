#include "gauge/aircraft_placement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sim {

namespace {

constexpr std::array<double, 15> kRangesNm = {1,  1.5, 2,   3.5, 5,   10,  15, 20,
                                              35, 50,  100, 150, 200, 350, 500};
constexpr double kPi = 3.14159265358979323846;
constexpr double kNmPerRadian = 60.0 * 180.0 / kPi;
constexpr double kCentreX = kDesignWidth / 2.0;
constexpr double kCentreY = kDesignHeight / 2.0;
// The full range reaches from the centre to the top edge.
constexpr double kUnitsForFullRange = kDesignHeight / 2.0;

double Radians(double degrees) {
  return degrees * kPi / 180.0;
}

}  // namespace

std::optional<double> ZoomRangeNm(double zoomStep) {
  if (!(zoomStep >= 6.0)) return std::nullopt;
  const double step = std::min(std::trunc(zoomStep), 20.0);
  return kRangesNm[static_cast<size_t>(step) - 6];
}

std::optional<DesignPoint> WhereDrawn(const TrafficModel& model, const std::string& callsign,
                                      double zoomStep) {
  const std::optional<double> rangeNm = ZoomRangeNm(zoomStep);
  if (!rangeNm) return std::nullopt;
  const AircraftState* target = nullptr;
  for (const auto* group : {&model.Aircraft(), &model.Players()}) {
    for (const AircraftState& state : *group) {
      if (target == nullptr && state.callsign == callsign) target = &state;
    }
  }
  if (target == nullptr) return std::nullopt;

  // Great circle on the sphere, as the scope places its targets.
  const AircraftState& user = model.User();
  const double phi1 = Radians(user.latitude);
  const double phi2 = Radians(target->latitude);
  const double deltaLambda = Radians(target->longitude - user.longitude);
  const double cosine =
      std::cos(deltaLambda) * std::cos(phi1) * std::cos(phi2) + std::sin(phi1) * std::sin(phi2);
  const double distanceNm = std::acos(std::clamp(cosine, -1.0, 1.0)) * kNmPerRadian;
  const double bearing = std::atan2(
      std::sin(deltaLambda) * std::cos(phi2),
      std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(deltaLambda));
  const double units = distanceNm * kUnitsForFullRange / *rangeNm;
  return DesignPoint{kCentreX + units * std::sin(bearing), kCentreY - units * std::cos(bearing)};
}

}  // namespace sim
