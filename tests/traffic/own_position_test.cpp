// The user's aircraft position from the host's tokens, and the range and
// bearing from it to a target.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "traffic/great_circle.h"
#include "traffic/own_position.h"
#include "traffic_fixture.h"

namespace {

TEST_F(TrafficTest, OwnPositionIsDecodedFromTheThreeTokensReadInOrder) {
  const struct {
    double latitudeUnits, longitudeUnits, metres;
    double latitude, longitude, feet;
  } cases[] = {
      {10001750.0, 70368744177664.0, 1000.0, 90.0, 90.0, 3280.8},
      {-2500437.5, -35184372088832.0, -10.0, -22.5, -45.0, -32.808},
      {0.0, 140737488355328.0, 0.0, 0.0, 180.0, 0.0},
  };
  for (const auto& c : cases) {
    host.SetToken(71, c.latitudeUnits);
    host.SetToken(72, c.longitudeUnits);
    host.SetToken(73, c.metres);
    host.ClearCalls();
    const OwnPosition& own = ReadOwnPosition();
    EXPECT_DOUBLE_EQ(own.latitude, c.latitude);
    EXPECT_DOUBLE_EQ(own.longitude, c.longitude);
    EXPECT_DOUBLE_EQ(own.altitude, c.feet);
    std::vector<std::string> refreshed;
    for (const auto& call : host.Calls()) {
      if (call.service == "RefreshTokenVariable") refreshed.push_back(call.name);
    }
    EXPECT_EQ(refreshed, (std::vector<std::string>{"71", "72", "73"}));
  }
}

TEST(RangeAndBearing, GivesNauticalMilesAndACounterClockwiseAngle) {
  const float pi = 3.14159265f;
  const struct {
    GeoPosition first, second;
    float range, bearing;
  } cases[] = {
      {{0, 0}, {0, 1}, 60.0f, -pi / 2},
      {{0, 0}, {1, 0}, 60.0f, 0.0f},
      {{0, 0}, {-1, 0}, 60.0f, pi},
      {{0, 0}, {0, -1}, 60.0f, pi / 2},
      {{0, 179.5}, {0, -179.5}, 60.0f, -pi / 2},  // across the date line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.second.latitude << ", " << c.second.longitude);
    float range = -1, bearing = -1;
    RangeAndBearing(c.first, c.second, &range, &bearing);
    EXPECT_NEAR(range, c.range, 5e-4);
    EXPECT_NEAR(bearing, c.bearing, 1e-6);
  }

  float range = 0, bearing = 0;
  RangeAndBearing({45, 10}, {46, 11}, &range, &bearing);
  EXPECT_NEAR(range, 73.27, 0.005);
  EXPECT_NEAR(-bearing * 180.0 / 3.141592653589793, 34.67, 0.005);
}

TEST(RangeAndBearing, EqualPositionsAreZeroApart) {
  // Near the poles the cosine sum of equal positions rounds to just above 1,
  // elsewhere to 1 or just below.
  const GeoPosition positions[] = {{0, 0},        {45, 10},   {-33.9, 151.2},
                                   {10, 0},       {-89.5, 0}, {-89.8, 120},
                                   {-89.14, -45}, {89.9, 45}, {12.3456789, 98.7654321}};
  for (const auto& position : positions) {
    SCOPED_TRACE(::testing::Message() << position.latitude << ", " << position.longitude);
    float range = -1, bearing = -1;
    RangeAndBearing(position, position, &range, &bearing);
    EXPECT_GE(range, 0.0f);
    EXPECT_LT(range, 1e-4f);  // NaN fails both
  }
}

TEST(RangeAndBearing, NonNumbersGiveNonNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const GeoPosition& target : {GeoPosition{nan, 0}, GeoPosition{0, inf}}) {
    float range = 0, bearing = 0;
    RangeAndBearing({10, 10}, target, &range, &bearing);
    EXPECT_TRUE(std::isnan(range));
    EXPECT_TRUE(std::isnan(bearing));
  }
}

}  // namespace
