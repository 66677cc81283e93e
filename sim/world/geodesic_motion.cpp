#include "geodesic_motion.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <cmath>

namespace sim {

namespace {

constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;

class GeodesicMotion : public HorizontalMotion {
 public:
  explicit GeodesicMotion(const Scenario& scenario) {
    Add(scenario.user);
    for (const Flight& flight : scenario.aircraft) Add(flight);
    for (const Flight& flight : scenario.players) Add(flight);
  }

  void FixesAt(double seconds, std::vector<HorizontalFix>& fixes) const override {
    const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
    fixes.resize(paths_.size());
    for (size_t i = 0; i < paths_.size(); ++i) {
      HorizontalFix& fix = fixes[i];
      paths_[i].line.Position(paths_[i].speed * seconds, fix.latitude, fix.longitude, fix.track);
      fix.track = std::fmod(fix.track + 360.0, 360.0);
      if (i == 0) {
        fix.distanceFromUser = 0.0;
      } else {
        earth.Inverse(fixes[0].latitude, fixes[0].longitude, fix.latitude, fix.longitude,
                      fix.distanceFromUser);
      }
    }
  }

 private:
  struct Path {
    GeographicLib::GeodesicLine line;
    double speed;  // metres per second
  };

  void Add(const Flight& flight) {
    paths_.push_back(Path{
        GeographicLib::Geodesic::WGS84().Line(flight.latitude, flight.longitude, flight.heading),
        flight.groundSpeed * kMetresPerSecondPerKnot});
  }

  std::vector<Path> paths_;
};

}  // namespace

std::unique_ptr<HorizontalMotion> MakeGeodesicMotion(const Scenario& scenario) {
  return std::make_unique<GeodesicMotion>(scenario);
}

}  // namespace sim
