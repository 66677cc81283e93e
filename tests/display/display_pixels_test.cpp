// Frames of the built module, drawn by the simulated host into a bitmap of
// the element's size and probed by pixel. GDI+ implementations differ in
// anti-aliasing, so probes look for light or dark in a small neighbourhood.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gdiplus_flat.h"
#include "host/simulated_host.h"
#include "loaded_scope.h"
#include "render/frame_canvas.h"
#include "render/frame_settings.h"
#include "render/pixel_probe.h"

namespace {

bool Lit(sim::FrameCanvas& canvas, double x, double y, int reach = 2) {
  return sim::BrightestNear(canvas, x, y, reach) >= 64;
}
bool Dark(sim::FrameCanvas& canvas, double x, double y, int reach = 2) {
  return sim::BrightestNear(canvas, x, y, reach) < 32;
}

class ScopePixels : public testing_support::LoadedScope {
 protected:
  void Draw(const sim::FrameSettings& settings) {
    ASSERT_TRUE(sim::RunFrames(host, canvas, settings, 1));
  }
};

// Zoom 13 (20 NM): rings every 5 NM, 138 scope units apart.
sim::FrameSettings Rings(int32_t width, int32_t height) {
  sim::FrameSettings settings;
  settings.width = width;
  settings.height = height;
  settings.zoomStep = 13;
  settings.sweep = false;
  return settings;
}

TEST_F(ScopePixels, OriginOfA626By552ElementIsAtItsCentrePixel) {
  Open(626, 552);
  Draw(Rings(626, 552));
  // Spokes meet at the origin; 45 degrees lies between spokes, so a ring
  // shows there at 0.5 pixels per unit and the space between rings is dark.
  EXPECT_TRUE(Lit(canvas, 313, 276, 1));
  const double d = std::sqrt(0.5);
  for (int ring = 1; ring <= 3; ++ring) {
    const double radius = 69.0 * ring;
    EXPECT_TRUE(Lit(canvas, 313 + radius * d, 276 - radius * d)) << "ring " << ring;
    EXPECT_TRUE(Lit(canvas, 313 - radius * d, 276 + radius * d)) << "ring " << ring;
    EXPECT_TRUE(Dark(canvas, 313 + (radius + 34.5) * d, 276 - (radius + 34.5) * d))
        << "between rings " << ring << " and " << ring + 1;
  }
  // The ring at the full range touches the top and bottom edges.
  EXPECT_TRUE(Lit(canvas, 313 + 276 * 0.3, 276 - 276 * std::sqrt(1 - 0.09)));
}

TEST_F(ScopePixels, CirclesAreEllipsesInAWideElement) {
  Open(1252, 552);
  Draw(Rings(1252, 552));
  // x at 1 pixel per unit, y at 0.5: the 10 NM ring (276 units) is 276
  // pixels wide on each side and 138 high.
  const double d = std::sqrt(0.5);
  EXPECT_TRUE(Lit(canvas, 626 + 276 * d, 276 - 138 * d));
  EXPECT_TRUE(Lit(canvas, 626 - 276 * d, 276 + 138 * d));
  EXPECT_TRUE(Dark(canvas, 626 + 138 * d, 276 - 138 * d));  // where a circle would be
  EXPECT_TRUE(Lit(canvas, 626, 276, 1));
}

TEST_F(ScopePixels, ZoomStepBelowSixLeavesTheElementBlack) {
  Open(626, 552);
  sim::FrameSettings settings = Rings(626, 552);
  settings.zoomStep = 5.9;
  settings.sweep = true;
  Draw(settings);
  for (int y = 0; y < 552; y += 6)
    for (int x = 0; x < 626; x += 6) ASSERT_EQ(canvas.Pixel(x, y), 0u) << x << ", " << y;
}

TEST_F(ScopePixels, FramesWithoutAreaDrawNothingAndTheNextFrameIsWhole) {
  Open(626, 552);
  for (const auto& size : {std::pair<int32_t, int32_t>{0, 552}, {626, -5}, {-1, -1}}) {
    sim::FrameSettings settings = Rings(size.first, size.second);
    Draw(settings);
    EXPECT_TRUE(Dark(canvas, 313, 276, 1)) << size.first << " by " << size.second;
  }
  Draw(Rings(626, 552));
  const double d = std::sqrt(0.5);
  EXPECT_TRUE(Lit(canvas, 313, 276, 1));
  EXPECT_TRUE(Lit(canvas, 313 + 138 * d, 276 - 138 * d));
}

TEST_F(ScopePixels, RangeLabelsSitEastOfTheirRingsBelowTheAxis) {
  Open(1252, 1104);
  sim::FrameSettings settings = Rings(1252, 1104);
  settings.rangeFontSize = 20.0;
  Draw(settings);
  // A 20-point label reaches well below the axis to the right of each ring
  // crossing; left of the crossing, below the axis, is dark.
  for (int ring = 1; ring <= 4; ++ring) {
    const int crossing = 626 + 138 * ring;
    int brightest = 0;
    for (int y = 560; y < 580; y += 2)
      for (int x = crossing + 2; x < crossing + 20; x += 2)
        brightest = std::max(brightest, sim::BrightestNear(canvas, x, y, 0));
    EXPECT_GE(brightest, 96) << "label of ring " << ring;
    EXPECT_TRUE(Dark(canvas, crossing - 12, 570, 3)) << "west of ring " << ring;
  }
}

TEST_F(ScopePixels, TheSweepAloneShowsWhenRingsAreOff) {
  Open(626, 552);
  sim::FrameSettings settings = Rings(626, 552);
  settings.rangeRings = false;
  settings.sweep = true;
  Draw(settings);
  // One line from the centre, wherever the module's sweep angle stands; no
  // ring and no spoke: on a circle about the centre only a few degrees of
  // a single direction are lit.
  int litDegrees = 0;
  for (int degree = 0; degree < 360; ++degree) {
    const double angle = degree * 3.14159265358979 / 180.0;
    litDegrees += Lit(canvas, 313 + 200 * std::cos(angle), 276 + 200 * std::sin(angle), 1);
  }
  EXPECT_GE(litDegrees, 1);
  EXPECT_LE(litDegrees, 6);
}

// The host reads a frame back at once, in whole or a rectangle of it: the
// same colours as pixel by pixel, every row where it belongs (anti-aliased
// edges included), and 0 outside the canvas.
TEST_F(ScopePixels, FramesReadAtOnceMatchThemReadPixelByPixel) {
  Open(626, 552);
  sim::FrameSettings settings = Rings(626, 552);
  settings.sweep = true;
  Draw(settings);
  std::vector<uint32_t> whole;
  canvas.ReadPixels(whole);
  ASSERT_EQ(whole.size(), 626u * 552u);
  int lit = 0;
  for (int32_t y = 0; y < 552; ++y) {
    for (int32_t x = 0; x < 626; ++x) {
      ASSERT_EQ(whole[static_cast<size_t>(y) * 626 + x], canvas.Pixel(x, y)) << x << ", " << y;
      lit += whole[static_cast<size_t>(y) * 626 + x] != 0;
    }
  }
  EXPECT_GT(lit, 1000);
  struct Area {
    int32_t left, top, width, height;
  };
  for (const Area& area : {Area{300, 260, 31, 17}, Area{-5, -7, 20, 30}, Area{610, 540, 40, 40},
                           Area{700, 10, 5, 5}, Area{10, 10, 0, 3}}) {
    std::vector<uint32_t> part;
    canvas.ReadPixels(area.left, area.top, area.width, area.height, part);
    ASSERT_EQ(part.size(), static_cast<size_t>(area.width) * area.height);
    for (int32_t y = 0; y < area.height; ++y)
      for (int32_t x = 0; x < area.width; ++x)
        ASSERT_EQ(part[static_cast<size_t>(y) * area.width + x],
                  canvas.Pixel(area.left + x, area.top + y))
            << area.left + x << ", " << area.top + y;
  }
}

TEST(ScopeFont, TahomaIsInstalledForGdiplus) {
  const WCHAR name[] = {'T', 'a', 'h', 'o', 'm', 'a', 0};
  Gdiplus::GpFontFamily* family = nullptr;
  ASSERT_EQ(Gdiplus::DllExports::GdipCreateFontFamilyFromName(name, nullptr, &family), Gdiplus::Ok);
  WCHAR found[32] = {};
  // The family GDI+ settled on, not merely some font.
  ASSERT_EQ(Gdiplus::DllExports::GdipGetFamilyName(family, found, 0), Gdiplus::Ok);
  EXPECT_EQ(std::u16string(found, found + 6), std::u16string(u"Tahoma"));
  Gdiplus::DllExports::GdipDeleteFontFamily(family);
}

}  // namespace
