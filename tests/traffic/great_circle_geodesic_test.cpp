// The scope's spherical range and bearing against the ellipsoidal geodesic
// of WGS84, away from the poles.
#include <gtest/gtest.h>
#include <GeographicLib/Geodesic.hpp>

#include <cmath>

#include "traffic/great_circle.h"

namespace {

TEST(RangeAndBearing, AgreesWithTheEllipsoidalGeodesic) {
  const double latitudes[] = {-62, -35, -10, 0, 15, 40, 64};
  const double longitudes[] = {-170, -45, 0, 30, 120, 179.5};
  const struct {
    double latitude, longitude;
  } offsets[] = {{0.05, 0.1}, {1, -1}, {-3, 2}, {5, 10}, {-8, -15}, {0, 12}, {10, 0}, {-2, 40}};
  const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
  for (double latitude : latitudes) {
    for (double longitude : longitudes) {
      for (const auto& offset : offsets) {
        const GeoPosition from{latitude, longitude};
        GeoPosition to{latitude + offset.latitude, longitude + offset.longitude};
        if (to.longitude > 180) to.longitude -= 360;
        SCOPED_TRACE(::testing::Message()
                     << "(" << from.latitude << ", " << from.longitude << ") to (" << to.latitude
                     << ", " << to.longitude << ")");
        double metres = 0, azimuth = 0, finalAzimuth = 0;
        earth.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth,
                      finalAzimuth);
        float range = 0, bearing = 0;
        RangeAndBearing(from, to, &range, &bearing);

        const double nm = metres / 1852.0;
        EXPECT_NEAR(range, nm, nm * 0.005);
        const double trueBearing = -bearing * 180.0 / 3.141592653589793;
        EXPECT_NEAR(std::remainder(trueBearing - azimuth, 360.0), 0.0, 0.5);
      }
    }
  }
}

}  // namespace
