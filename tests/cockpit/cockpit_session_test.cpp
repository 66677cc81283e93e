// The sample panel in the window's session: the main window's picture, the
// readout's window (ident 10091, at 614,507) opened and closed by Shift+1
// and by a click on the readout, and the cursor and tooltip of the gauge
// under the pointer, in the window's pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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

// What a gauge author looks at in the window: the variables of every gauge
// once, a value set reaching the gauges that read it, the mouse areas of
// every gauge in the panel's pixels, and the events recorded there.
TEST_F(CockpitSession, WatchesAndOutlinesEveryGauge) {
  auto rows = [&](const std::string& name) {
    std::vector<sim::WatchedVariable> found;
    for (const sim::WatchedVariable& row : session.Watched()) {
      if (row.name == name) found.push_back(row);
    }
    return found;
  };
  // The knob writes the zoom, the scope's gauge and the readout read it.
  ASSERT_EQ(rows("L:ZoomStep0").size(), 1u);
  EXPECT_EQ(rows("L:ZoomStep0")[0].value, "15");
  std::string error;
  ASSERT_TRUE(session.Set("set L:ZoomStep0 10", error)) << error;
  session.Advance(1.0 / 18.0);
  EXPECT_EQ(rows("L:ZoomStep0")[0].value, "10");
  EXPECT_EQ(session.Status(), "zoom 10");
  EXPECT_FALSE(session.Set("set L:ZoomStep0", error));

  // The knob's left half, at 628,84 in the panel: its own area's index.
  const std::vector<sim::PanelArea> areas = session.Areas();
  const int32_t index = session.AreaIndexAt(660, 176);
  ASSERT_GE(index, 0);
  ASSERT_LT(static_cast<size_t>(index), areas.size());
  const sim::PanelArea& knob = areas[static_cast<size_t>(index)];
  EXPECT_EQ(knob.tooltip, "Zoom in (smaller range)");
  EXPECT_GE(knob.left, 628.0);
  EXPECT_LE(knob.left + knob.width, 628.0 + 184.0);
  EXPECT_LE(knob.top, 176.0);
  EXPECT_GT(knob.top + knob.height, 176.0);
  EXPECT_EQ(session.AreaIndexAt(1000, 700), -1);

  session.SetRecording(true);
  Click(660, 176);
  const std::vector<std::string> lines = session.TakeDelivered();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(" 660 176"), std::string::npos) << lines[0];
  EXPECT_TRUE(session.TakeDelivered().empty());
}

// What the window watches, to read the panel again when one changes.
TEST_F(CockpitSession, WatchesThePanelsFiles) {
  std::vector<std::string> names;
  for (const std::string& file : session.Files()) {
    names.push_back(std::filesystem::u8path(file).filename().u8string());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::u8path(file))) << file;
  }
  const std::vector<std::string> expected = {"panel.cfg", "sample_background.bmp",
                                             "Scope.xml", "ZoomKnob.xml",
                                             "knob.bmp",  "Instruments.cab"};
  EXPECT_EQ(names, expected);
}

// A panel.cfg is outside input: one of more gauge lines than a panel runs
// (two windows of 600) runs the first 1000, each line after them a warning
// and an outline.
TEST(CockpitRun, RunsAtMostItsNumberOfGauges) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() / ("velmara-cockpit-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder / "Dots");
  std::ofstream(folder / "Dots" / "Dot.xml")
      << "<Gauge><Size X=\"2\" Y=\"2\"/><Element><Rectangle Width=\"2\" Height=\"2\" "
         "FillColor=\"#FFFFFF\"/></Element></Gauge>";
  {
    std::ofstream cfg(folder / "panel.cfg");
    cfg << "[Window Titles]\nWindow00=Dots\nWindow01=More dots\n";
    for (int window = 0; window < 2; ++window) {
      cfg << "[Window0" << window << "]\nsize_mm=100,100\n";
      for (int i = 0; i < 600; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "gauge%02d=Dots!Dot, %d, %d\n", i, i % 50 * 2, i / 50 * 2);
        cfg << line;
      }
    }
  }
  sim::CockpitOptions options;
  options.modulePath = testing_support::ModuleUnderTest();
  options.panelPath = (folder / "panel.cfg").u8string();
  options.traffic.scenario = "none";
  options.allWindows = true;
  {
    sim::CockpitRun run;
    std::string error;
    ASSERT_TRUE(run.Start(options, error)) << error;
    EXPECT_EQ(run.Runtimes().size(), 1000u);
    ASSERT_TRUE(run.Step(true, error)) << error;
    EXPECT_EQ(run.Picture()[0], 0xFFFFFFu);              // the first dot
    EXPECT_EQ(run.Picture()[22 * 100 + 98], 0xFFFFFFu);  // the last of the main window's
  }
  fs::remove_all(folder);
}

}  // namespace
