// The sample panel in the window's session: the main window's picture, the
// readout's window (ident 10091, at 614,507) opened and closed by Shift+1
// and by a click on the readout, and the cursor and tooltip of the gauge
// under the pointer, in the window's pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cockpit/cockpit_session.h"
#include "module_under_test.h"

namespace {

using sim::PointerEvent;

constexpr uint32_t kPanel = 0xFF343A42;       // the background, stretched
constexpr uint32_t kReadoutRim = 0xFF787E88;  // the range readout's rim
constexpr int32_t kInWindow[] = {616, 597};   // on the left rim of the readout's window

class CockpitSession : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::CockpitOptions options;
    options.modulePath = testing_support::ModuleUnderTest();
    options.panelPath = VELMARA_SAMPLE_PANEL;
    options.gaugesFolder = VELMARA_GAUGES;
    std::string error;
    ASSERT_TRUE(session.Start(options, error)) << error;
    ASSERT_EQ(session.PictureWidth(), 1024);
    ASSERT_EQ(session.PictureHeight(), 768);
  }
  uint32_t Pixel(const int32_t (&at)[2]) {
    return session.Picture()[static_cast<size_t>(at[1]) * session.PictureWidth() + at[0]];
  }
  void Click(int32_t x, int32_t y) {
    session.Mouse(PointerEvent::kLeft, x, y);
    session.Mouse(PointerEvent::kLeftRelease, x, y);
    session.Advance(2.0 / 18.0);
  }

  sim::CockpitSession session;
};

TEST_F(CockpitSession, OpensAndClosesTheReadoutsWindow) {
  EXPECT_EQ(Pixel(kInWindow), kPanel);
  session.ToggleWindow(1);
  EXPECT_TRUE(session.Advance(0.0));
  EXPECT_EQ(Pixel(kInWindow), kReadoutRim);
  session.ToggleWindow(1);
  session.Advance(0.0);
  EXPECT_EQ(Pixel(kInWindow), kPanel);
  // No such window, nor the main one: nothing changes.
  session.ToggleWindow(9);
  session.ToggleWindow(0);
  session.Advance(1.0 / 18.0);
  EXPECT_EQ(Pixel(kInWindow), kPanel);
  // The readout's click sends PANEL_ID_TOGGLE 10091; in the window, a click
  // on its own readout closes it again.
  Click(700, 350);
  EXPECT_EQ(Pixel(kInWindow), kReadoutRim);
  Click(800, 600);
  EXPECT_EQ(Pixel(kInWindow), kPanel);
}

TEST_F(CockpitSession, AsksTheGaugeUnderThePointer) {
  // The knob at 628,84 is 184 wide: its left half zooms in, its right out.
  EXPECT_EQ(session.CursorAt(660, 176), sim::PanelCursor::kDownArrow);
  EXPECT_EQ(session.TooltipAt(660, 176), "Zoom in (smaller range)");
  EXPECT_EQ(session.CursorAt(780, 176), sim::PanelCursor::kUpArrow);
  EXPECT_EQ(session.CursorAt(700, 350), sim::PanelCursor::kHand);
  EXPECT_EQ(session.CursorAt(300, 300), sim::PanelCursor::kCrosshair);  // the scope
  EXPECT_EQ(session.CursorAt(1000, 700), sim::PanelCursor::kNormal);    // the panel
  EXPECT_EQ(session.Status(), "zoom 15");
  Click(660, 176);
  EXPECT_EQ(session.Status(), "zoom 14");
}

}  // namespace
