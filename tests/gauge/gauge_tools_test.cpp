// The sample gauge's scripts, run on a stand-in of the simulator's script
// engine, must drive the module's panel variables as the module expects:
// the zoom step within 6..20, the pointer in design units, and each
// measuring tool through its steps, leaving the picks and the ending of a
// tool to the module.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gauge_script.h"
#include "host/panel_variables.h"
#include "xml_tree.h"

namespace {

// Points of the sample's layout, in gauge pixels.
struct Point {
  double x, y;
};
constexpr Point kScope{300, 200};
constexpr Point kZoomIn{40, 576};
constexpr Point kZoomOut{120, 576};
constexpr Point kFsaiSwitch{210, 576};
constexpr Point kHalvexSwitch{310, 576};
constexpr Point kToolButtons[] = {{393, 576}, {459, 576}, {525, 576}, {592, 576}};

class SampleGaugeScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    document = ReadXmlFile(VELMARA_SAMPLE_GAUGE);
    ASSERT_TRUE(document.root) << document.error;
    for (const XmlElement* macro : document.root->Descendants("Macro")) {
      macros[macro->Attribute("Name")] = macro->text;
    }
  }

  void Run(const std::string& script) {
    std::string error;
    EXPECT_TRUE(RunGaugeScript(script, macros, state, error)) << error << "\n" << script;
  }

  void Update() {
    for (const XmlElement* update : document.root->Descendants("Update")) Run(update->text);
  }

  // A mouse event at a point of the gauge, handled by the area under it that
  // takes that kind of event (a plain left click when the kind is not given).
  void Mouse(Point at, const std::string& event = "LeftSingle") {
    for (const XmlElement* area : document.root->Descendants("Area")) {
      const double left = std::stod(area->Attribute("Left"));
      const double top = std::stod(area->Attribute("Top"));
      if (at.x < left || at.y < top || at.x >= left + std::stod(area->Attribute("Width")) ||
          at.y >= top + std::stod(area->Attribute("Height"))) {
        continue;
      }
      for (const XmlElement* click : area->Descendants("Click")) {
        const std::string kind =
            click->Attribute("Kind").empty() ? "LeftSingle" : click->Attribute("Kind");
        if (("+" + kind + "+").find("+" + event + "+") == std::string::npos) continue;
        state.mouseX = at.x - left;
        state.mouseY = at.y - top;
        state.mouseEvent = event;
        Run(click->text);
      }
    }
  }

  double& Var(const char* name) { return state.locals[name]; }
  int Action() { return static_cast<int>(Var(PanelVariable::kUserAction)); }
  int Step() { return static_cast<int>(Var(PanelVariable::kActionStep)); }

  // What the module writes in a frame of the current tool and step: the
  // step after a pick (hit or miss), and 0, 0 in the step that ends a tool.
  void ModuleFrame(bool hit) {
    const int action = Action();
    const int step = Step();
    double& next = Var(PanelVariable::kActionStep);
    if ((action == 2 || action == 4) && step == 1) next = hit ? 2 : 0;
    if (action == 2 && step == 3) next = hit ? 4 : 2;
    const bool ends = (action == 1 && step == 2) || (action == 2 && step == 5) ||
                      ((action == 3 || action == 4) && step == 3);
    if (ends) {
      Var(PanelVariable::kUserAction) = 0;
      next = 0;
    }
  }

  XmlDocument document;
  std::map<std::string, std::string> macros;
  GaugeState state;
};

TEST_F(SampleGaugeScripts, FirstUpdateSetsFiftyMilesAndBothSourcesOnce) {
  Update();
  EXPECT_EQ(Var(PanelVariable::kZoomStep), 15);
  EXPECT_EQ(Var(PanelVariable::kSourceFsai), 1);
  EXPECT_EQ(Var(PanelVariable::kSourceHalvex), 1);

  Var(PanelVariable::kZoomStep) = 6;
  Mouse(kFsaiSwitch);
  Mouse(kHalvexSwitch);
  Update();
  EXPECT_EQ(Var(PanelVariable::kZoomStep), 6);
  EXPECT_EQ(Var(PanelVariable::kSourceFsai), 0);
  EXPECT_EQ(Var(PanelVariable::kSourceHalvex), 0);
}

TEST_F(SampleGaugeScripts, ZoomKnobStaysWithinSixAndTwenty) {
  Update();
  for (int i = 0; i < 20; ++i) Mouse(kZoomIn, i % 2 == 0 ? "LeftSingle" : "WheelUp");
  EXPECT_EQ(Var(PanelVariable::kZoomStep), 6);
  for (int i = 0; i < 20; ++i) Mouse(kZoomOut, i % 2 == 0 ? "LeftSingle" : "WheelDown");
  EXPECT_EQ(Var(PanelVariable::kZoomStep), 20);
  Mouse(kZoomIn);
  EXPECT_EQ(Var(PanelVariable::kZoomStep), 19);
}

TEST_F(SampleGaugeScripts, ReportsThePointerInDesignUnits) {
  const struct {
    Point at;
    double x, y;
  } cases[] = {{{0, 0}, 0, 0}, {{313, 276}, 626, 552}, {{625.5, 551.5}, 1251, 1103}};
  for (const auto& c : cases) {
    Mouse(c.at, "Move");
    EXPECT_DOUBLE_EQ(Var(PanelVariable::kMouseMoveX), c.x) << c.at.x;
    EXPECT_DOUBLE_EQ(Var(PanelVariable::kMouseMoveY), c.y) << c.at.y;
  }
  Mouse(kZoomOut, "Move");  // outside the scope: no report
  EXPECT_DOUBLE_EQ(Var(PanelVariable::kMouseMoveX), 1251);
}

// Each row: a tool, then what happens in turn ('c' a click on the scope,
// 'h' a module frame whose pick hits, 'm' one whose pick misses), and the
// step after each of them. The tool is idle (action 0) when the step is -1.
TEST_F(SampleGaugeScripts, ClicksAndPicksTakeEachToolThroughItsSteps) {
  const struct {
    int tool;
    std::string events;
    std::vector<int> steps;
  } cases[] = {
      {1, "chch", {1, 1, 2, -1}},
      {2, "cchcmchch", {1, 1, 2, 3, 2, 3, 4, 5, -1}},
      {2, "cmch", {1, 0, 1, 2}},
      {3, "chchch", {1, 1, 2, 2, 3, -1}},
      {4, "ccmcchch", {1, 1, 0, 1, 1, 2, 3, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("tool " + std::to_string(c.tool) + " " + c.events);
    state = GaugeState();
    Update();
    Mouse(kToolButtons[c.tool - 1]);
    ASSERT_EQ(Action(), c.tool);
    ASSERT_EQ(Step(), 0);
    std::vector<int> steps;
    for (char e : c.events) {
      if (e == 'c') {
        Mouse(kScope);
      } else {
        ModuleFrame(e == 'h');
      }
      steps.push_back(Action() == 0 ? -1 : Step());
    }
    EXPECT_EQ(steps, c.steps);
  }
}

TEST_F(SampleGaugeScripts, RightClickOrTheActiveToolButtonEndsTheTool) {
  Mouse(kToolButtons[2]);
  Mouse(kScope);
  Mouse(kScope, "RightSingle");
  EXPECT_EQ(Action(), 0);
  EXPECT_EQ(Step(), 0);

  Mouse(kToolButtons[1]);
  Mouse(kToolButtons[3]);
  EXPECT_EQ(Action(), 4);
  Mouse(kToolButtons[3]);
  EXPECT_EQ(Action(), 0);
  Mouse(kScope);  // idle: a click changes nothing
  EXPECT_EQ(Step(), 0);
}

}  // namespace
