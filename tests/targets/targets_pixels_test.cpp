// The built module drawing the default scenario's traffic in the simulated
// host, probed by pixel: a simulator aircraft's triangle and a network
// player's circle in their band colours, the aircraft's velocity vector and
// the player's data block, and each source switched off on its own.
//
// GDI+ implementations differ in anti-aliasing; probes look for the band
// colour in a small neighbourhood, with lines 4 units wide at 1 pixel per
// unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "loaded_scope.h"
#include "render/frame_settings.h"

namespace {

constexpr uint32_t kBand3 = 0xFFFF00;
constexpr uint32_t kBand4 = 0xC8FF00;
constexpr double kPi = 3.14159265358979323846;

// Within `tolerance` on every channel.
bool Near(uint32_t colour, uint32_t expected, int tolerance) {
  for (int shift : {16, 8, 0}) {
    const int a = int(colour >> shift & 0xFF);
    const int b = int(expected >> shift & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

// Pixels of about `colour` in the box of `reach` around (x, y).
int CountOf(sim::FrameCanvas& canvas, uint32_t colour, double x, double y, int reach) {
  int count = 0;
  const int cx = int(std::lround(x));
  const int cy = int(std::lround(y));
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      count += Near(canvas.Pixel(cx + dx, cy + dy), colour, 30) ? 1 : 0;
  return count;
}
bool Shows(sim::FrameCanvas& canvas, uint32_t colour, double x, double y) {
  return CountOf(canvas, colour, x, y, 1) > 0;
}
bool Dark(sim::FrameCanvas& canvas, double x, double y, int reach = 2) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const uint32_t c = canvas.Pixel(int(std::lround(x)) + dx, int(std::lround(y)) + dy);
      if ((c >> 16 & 0xFF) >= 32 || (c >> 8 & 0xFF) >= 32 || (c & 0xFF) >= 32) return false;
    }
  return true;
}

struct Pixel {
  double x, y;
};

class TargetPixels : public testing_support::LoadedScope {
 protected:
  void SetUp() override {
    OpenWithTraffic(kWidth, kHeight);
    std::string error;
    ASSERT_TRUE(world->LoadNetworkClient("./HalvexPlayer.gau", error)) << error;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.zoomStep = 13;  // 20 NM, 27.6 units per NM
    settings.rangeRings = false;
    settings.thickness = 4.0;
    settings.labelPosition = 1;
    settings.labelFontSize = 12.0;
  }
  void Draw(double fsai, double halvex) {
    host.Panel().SetVariable("SourceFSAI", fsai);
    host.Panel().SetVariable("SourceHALVEX", halvex);
    ASSERT_TRUE(sim::RunFrames(host, canvas, settings, 1));
  }

  // Where the scope shows a position: range and bearing from the user on
  // the sphere, 27.6 units per NM, one pixel per unit.
  Pixel Place(double latitude, double longitude) const {
    const sim::AircraftState& user = world->Model().User();
    const double k = kPi / 180.0;
    const double f1 = user.latitude * k, f2 = latitude * k;
    const double dl = (longitude - user.longitude) * k;
    const double range =
        std::acos(std::cos(dl) * std::cos(f1) * std::cos(f2) + std::sin(f1) * std::sin(f2)) / k *
        60.0;
    const double bearing =
        std::atan2(std::sin(dl) * std::cos(f2),
                   std::cos(f1) * std::sin(f2) - std::sin(f1) * std::cos(f2) * std::cos(dl));
    const double r = range * 27.6;
    return {626 + r * std::sin(bearing), 552 - r * std::cos(bearing)};
  }
  const sim::AircraftState& Aircraft(const std::string& callsign) const {
    for (const sim::AircraftState& state : world->Model().Aircraft())
      if (state.callsign == callsign) return state;
    for (const sim::AircraftState& state : world->Model().Players())
      if (state.callsign == callsign) return state;
    ADD_FAILURE() << "no " << callsign;
    return world->Model().User();
  }

  // The design space at one pixel per unit.
  static constexpr int32_t kWidth = 1252;
  static constexpr int32_t kHeight = 1104;
  sim::FrameSettings settings;
};

// Full mode: the aircraft UAE9KM (41000 ft, band 4) flies 100 degrees true
// at 470 knots; the player BAW27X (35000 ft, band 3) is labelled below.
TEST_F(TargetPixels, TriangleVectorCircleAndBlockInTheirBandColours) {
  Draw(1, 1);
  const Pixel triangle = Place(Aircraft("UAE9KM").latitude, Aircraft("UAE9KM").longitude);
  const Pixel circle = Place(Aircraft("BAW27X").latitude, Aircraft("BAW27X").longitude);

  // Outline of the triangle: apex and the base's corners.
  EXPECT_TRUE(Shows(canvas, kBand4, triangle.x, triangle.y - 8));
  EXPECT_TRUE(Shows(canvas, kBand4, triangle.x - 6.9, triangle.y + 4));
  EXPECT_TRUE(Shows(canvas, kBand4, triangle.x + 6.9, triangle.y + 4));
  // The vector, 94 units long, halfway and near its end; nothing beyond.
  const double heading = (Aircraft("UAE9KM").magneticHeading + 3.5) * kPi / 180.0;
  for (double along : {47.0, 88.0})
    EXPECT_TRUE(Shows(canvas, kBand4, triangle.x + along * std::sin(heading),
                      triangle.y - along * std::cos(heading)))
        << along;
  EXPECT_TRUE(
      Dark(canvas, triangle.x + 110 * std::sin(heading), triangle.y - 110 * std::cos(heading)));

  // Outline of the circle, west, north and east; dark inside apart from
  // the vector, which leaves south-south-west.
  EXPECT_TRUE(Shows(canvas, kBand3, circle.x - 5.5, circle.y));
  EXPECT_TRUE(Shows(canvas, kBand3, circle.x, circle.y - 5.5));
  EXPECT_TRUE(Shows(canvas, kBand3, circle.x + 5.5, circle.y));
  EXPECT_FALSE(Shows(canvas, kBand4, circle.x - 5.5, circle.y));
  // Its block: text in the band's colour below it, none above.
  int below = 0;
  for (int dy = 20; dy <= 70; dy += 10)
    below += CountOf(canvas, kBand3, circle.x, circle.y + dy, 20);
  EXPECT_GE(below, 10);
  EXPECT_EQ(CountOf(canvas, kBand3, circle.x, circle.y - 40, 20), 0);
}

TEST_F(TargetPixels, EachSwitchHidesItsSourceAlone) {
  const struct {
    double fsai, halvex;
    bool triangle, circle;
  } cases[] = {{1, 0, true, false}, {0, 1, false, true}, {0, 0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("FSAI " + std::to_string(c.fsai) + " HALVEX " + std::to_string(c.halvex));
    Draw(c.fsai, c.halvex);
    const Pixel triangle = Place(Aircraft("UAE9KM").latitude, Aircraft("UAE9KM").longitude);
    const Pixel circle = Place(Aircraft("BAW27X").latitude, Aircraft("BAW27X").longitude);
    EXPECT_EQ(Shows(canvas, kBand4, triangle.x, triangle.y - 8), c.triangle);
    EXPECT_EQ(Dark(canvas, triangle.x, triangle.y - 8), !c.triangle);
    EXPECT_EQ(Shows(canvas, kBand3, circle.x - 5.5, circle.y), c.circle);
    EXPECT_EQ(Dark(canvas, circle.x - 5.5, circle.y), !c.circle);
  }
}

}  // namespace
