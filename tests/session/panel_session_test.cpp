// The sample gauge in a panel session over the built-in scenario: the zoom
// knob, the traffic-source switches and the four measuring tools worked by
// mouse events at the gauge's areas, and the gauge's picture probed where
// the scope draws the aircraft. The scope element is 626 by 552 gauge
// pixels, half the module's design space.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "module_under_test.h"
#include "pixel_probes.h"
#include "scope/aircraft_placement.h"
#include "session/gauge_panel_session.h"
#include "session/gauge_parameters.h"
#include "session/panel_run.h"
#include "session/tool_moves.h"

namespace {

using sim::PointerEvent;

using testing_support::IsBlack;
using testing_support::Rgb;
using testing_support::Split;

bool IsLit(Rgb c) {
  return !IsBlack(c);
}
// The tools' cyan, anti-aliased over black at half the design scale.
bool IsCyan(Rgb c) {
  return c.g >= 60 && c.b >= 60 && c.r < c.g / 2;
}
bool IsGreenish(Rgb c) {
  return c.g >= 20 && c.r < c.g / 2 && c.b < c.g / 2;
}

// The gauge's controls, at the middle of their areas.
constexpr double kZoomIn[] = {40, 576};
constexpr double kZoomOut[] = {120, 576};
constexpr double kAiSwitch[] = {210, 576};
constexpr double kNetSwitch[] = {310, 576};
constexpr double kToolButtons[][2] = {{393, 576}, {459, 576}, {525, 576}, {592, 576}};
constexpr double kScopeCentre[] = {313, 276};

class PanelSession : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::PanelRunOptions options;
    options.modulePath = testing_support::ModuleUnderTest();
    options.gaugePath = VELMARA_SAMPLE_GAUGE;
    std::string error;
    ASSERT_TRUE(run.Start(options, error)) << error;
    Run(1);
    ASSERT_EQ(Variable("ZoomStep0"), 15.0);  // the gauge's first update
  }

  void TearDown() override {
    if (!HasFailure()) return;
    const std::string path =
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png";
    std::string error;
    if (run.Painter().SavePng(path, error))
      std::fprintf(stderr, "gauge kept in %s\n", path.c_str());
  }

  void Run(int updates) {
    std::string error;
    for (int i = 0; i < updates; ++i) ASSERT_TRUE(run.Step(i + 1 == updates, error)) << error;
  }
  // One event, delivered at the next update.
  void Event(PointerEvent kind, double x, double y) {
    run.AddEvent(sim::GaugeEvent{run.Runtime().Seconds(), kind, x, y});
    Run(1);
  }
  void Click(double x, double y) {
    Event(PointerEvent::kMove, x, y);
    Event(PointerEvent::kLeft, x, y);
    Event(PointerEvent::kLeftRelease, x, y);
  }
  void Click(const double* at) { Click(at[0], at[1]); }

  double Variable(const char* name) { return run.Host().Panel().Variable(name); }

  // Where the scope draws the aircraft now, in gauge pixels.
  sim::DesignPoint Drawn(const std::string& callsign) {
    const auto point = sim::WhereDrawn(run.World()->Model(), callsign, Variable("ZoomStep0"));
    EXPECT_TRUE(point) << callsign;
    const sim::DesignPoint design = point.value_or(sim::DesignPoint{});
    return sim::DesignPoint{design.x / 2, design.y / 2};
  }

  template <typename Test>
  bool Near(double x, double y, int reach, Test test) {
    return testing_support::AnyPixelNear(
        x, y, reach, [&](int px, int py) { return run.Painter().Pixel(px, py); }, test);
  }
  bool SymbolAt(const sim::DesignPoint& at) { return Near(at.x, at.y, 3, IsLit); }

  void ExpectLine(sim::DesignPoint from, sim::DesignPoint to, bool shown) {
    int found = 0;
    for (double t : {0.3, 0.4, 0.6, 0.7}) {
      if (Near(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 4, IsCyan)) ++found;
    }
    if (shown)
      EXPECT_EQ(found, 4) << "the line from " << from.x << "," << from.y << " to " << to.x << ","
                          << to.y;
    else
      EXPECT_EQ(found, 0) << "no line";
  }

  sim::PanelRun run;
};

// The knob's halves step the zoom by one and stop at 6 and 20; the wheel
// turns it both ways over either half and over the scope, and a held
// button repeats.
TEST_F(PanelSession, ZoomKnobStopsAtItsLimitsAndTurnsWithTheWheel) {
  struct Case {
    const double* at;
    PointerEvent kind;
    int times;
    double step;
  };
  const Case cases[] = {
      {kZoomIn, PointerEvent::kLeft, 2, 13},
      {kZoomIn, PointerEvent::kLeft, 10, 6},
      {kZoomOut, PointerEvent::kWheelDown, 20, 20},
      {kZoomIn, PointerEvent::kWheelUp, 1, 19},
      {kZoomIn, PointerEvent::kWheelDown, 1, 20},
      {kZoomOut, PointerEvent::kWheelUp, 3, 17},
      {kScopeCentre, PointerEvent::kWheelUp, 2, 15},
      {kScopeCentre, PointerEvent::kWheelDown, 4, 19},
      {kZoomOut, PointerEvent::kLeft, 1, 20},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < c.times; ++i) {
      Event(c.kind, c.at[0], c.at[1]);
      if (c.kind == PointerEvent::kLeft) Event(PointerEvent::kLeftRelease, c.at[0], c.at[1]);
    }
    EXPECT_EQ(Variable("ZoomStep0"), c.step);
  }
  // The scope follows: KLM1857 drawn where 20 NM places it.
  for (int i = 0; i < 7; ++i) Event(PointerEvent::kWheelUp, kZoomIn[0], kZoomIn[1]);
  ASSERT_EQ(Variable("ZoomStep0"), 13.0);
  Run(1);
  EXPECT_TRUE(SymbolAt(Drawn("KLM1857")));
  // Held for a second, the button goes on stepping.
  Event(PointerEvent::kLeft, kZoomIn[0], kZoomIn[1]);
  Run(18);
  EXPECT_LT(Variable("ZoomStep0"), 11.0);
}

// Each switch hides its source's aircraft and shows them again.
TEST_F(PanelSession, SourceSwitchesHideAndShowTheirTraffic) {
  Click(kZoomIn);
  Click(kZoomIn);  // 20 NM
  struct Case {
    const double* at;
    const char* variable;
    const char* aircraft;
  };
  for (const Case& c :
       {Case{kAiSwitch, "SourceFSAI", "KLM1857"}, Case{kNetSwitch, "SourceHALVEX", "HBZEK"}}) {
    SCOPED_TRACE(c.variable);
    Run(1);
    EXPECT_TRUE(SymbolAt(Drawn(c.aircraft)));
    Click(c.at);
    EXPECT_EQ(Variable(c.variable), 0.0);
    Run(1);
    EXPECT_FALSE(SymbolAt(Drawn(c.aircraft)));
    Click(c.at);
    EXPECT_EQ(Variable(c.variable), 1.0);
    Run(1);
    EXPECT_TRUE(SymbolAt(Drawn(c.aircraft)));
  }
}

class PanelTools : public PanelSession {
 protected:
  void SetUp() override {
    PanelSession::SetUp();
    Click(kZoomIn);
    Click(kZoomIn);  // 20 NM, as the tools' pictures are drawn
  }
  void ChooseTool(int tool) {
    Click(kToolButtons[tool - 1]);
    EXPECT_EQ(Variable("User_Action"), tool);
    EXPECT_EQ(Variable("Action_Step"), 0.0);
  }
  void ClickOn(const sim::DesignPoint& at) { Click(at.x, at.y); }
  // A right click on the scope ends the tool and takes its drawing away.
  void Cancel() {
    Event(PointerEvent::kRight, 500, 100);
    EXPECT_EQ(Variable("User_Action"), 0.0);
    EXPECT_EQ(Variable("Action_Step"), 0.0);
    Run(1);
  }
};

TEST_F(PanelTools, OwnAircraftToPoint) {
  ChooseTool(1);
  const sim::DesignPoint point{450, 150};
  ClickOn(point);
  EXPECT_EQ(Variable("Action_Step"), 1.0);
  Run(1);
  ExpectLine({kScopeCentre[0], kScopeCentre[1]}, point, true);
  Cancel();
  ExpectLine({kScopeCentre[0], kScopeCentre[1]}, point, false);
}

TEST_F(PanelTools, PointToPoint) {
  ChooseTool(3);
  const sim::DesignPoint from{150, 150};
  const sim::DesignPoint to{450, 400};
  ClickOn(from);
  ClickOn(to);
  EXPECT_EQ(Variable("Action_Step"), 2.0);
  Run(1);
  ExpectLine(from, to, true);
  Cancel();
  ExpectLine(from, to, false);
}

// A click on the active tool's button ends it; on another's, starts that.
TEST_F(PanelTools, ToolButtonsStartAndEndTheirTools) {
  ChooseTool(3);
  ChooseTool(1);
  Click(kToolButtons[0]);
  EXPECT_EQ(Variable("User_Action"), 0.0);
  EXPECT_EQ(Variable("Action_Step"), 0.0);
}

// Each click on an aircraft picks it: the module moves the step on.
TEST_F(PanelTools, AircraftToAircraft) {
  ChooseTool(2);
  ClickOn(Drawn("UAE9KM"));
  EXPECT_EQ(Variable("Action_Step"), 2.0);
  ClickOn(Drawn("BAW903"));
  EXPECT_EQ(Variable("Action_Step"), 4.0);
  Run(1);
  ExpectLine(Drawn("UAE9KM"), Drawn("BAW903"), true);
  Cancel();
  ExpectLine(Drawn("UAE9KM"), Drawn("BAW903"), false);
}

// The marker's wedge runs 5 NM along KLM1857's heading of 230.
TEST_F(PanelTools, HeadingMarker) {
  ChooseTool(4);
  ClickOn(Drawn("KLM1857"));
  EXPECT_EQ(Variable("Action_Step"), 2.0);
  Run(1);
  const sim::DesignPoint apex = Drawn("KLM1857");
  const double heading = 230.0 * 3.14159265358979 / 180.0;
  const double length = 5 * 13.8;
  auto along = [&](double t) {
    return Near(apex.x + std::sin(heading) * length * t, apex.y - std::cos(heading) * length * t, 2,
                IsGreenish);
  };
  EXPECT_TRUE(along(0.5));
  EXPECT_TRUE(along(0.8));
  Cancel();
  EXPECT_FALSE(along(0.8));
}

// The window's session when its pictures come late: each update that fell
// due runs the gauge's scripts and moves the traffic on, but the module
// draws only for the picture shown, unless a tool waits for a pick.
class WindowSession : public ::testing::Test {
 protected:
  void Start() {
    session = std::make_unique<sim::GaugePanelSession>();
    sim::PanelRunOptions options;
    options.modulePath = testing_support::ModuleUnderTest();
    options.gaugePath = VELMARA_SAMPLE_GAUGE;
    std::string error;
    ASSERT_TRUE(session->Start(options, error)) << error;
  }
  sim::PanelHost& Panel() { return session->Run()->Host().Panel(); }
  // Advances the session; the module's draws meanwhile, each of which reads
  // the tool once.
  int Advance(double seconds) {
    Panel().ClearCalls();
    Panel().SetRecordCalls(true);
    EXPECT_TRUE(session->Advance(seconds));
    Panel().SetRecordCalls(false);
    int draws = 0;
    for (const auto& call : Panel().Calls())
      draws += call.service == "ReadNamedVariable" && call.name == "User_Action";
    return draws;
  }
  void Click(double x, double y) {
    session->Mouse(sim::PointerEvent::kMove, int(x), int(y));
    session->Mouse(sim::PointerEvent::kLeft, int(x), int(y));
    session->Mouse(sim::PointerEvent::kLeftRelease, int(x), int(y));
  }
  sim::DesignPoint Drawn(const std::string& callsign) {
    const auto point =
        sim::WhereDrawn(session->Run()->World()->Model(), callsign, Panel().Variable("ZoomStep0"));
    EXPECT_TRUE(point) << callsign;
    const sim::DesignPoint design = point.value_or(sim::DesignPoint{});
    return sim::DesignPoint{design.x / 2, design.y / 2};
  }
  bool CyanNear(const sim::DesignPoint& at) {
    const std::vector<uint32_t>& picture = session->Picture();
    for (int dy = -4; dy <= 4; ++dy) {
      for (int dx = -4; dx <= 4; ++dx) {
        const int x = int(std::lround(at.x)) + dx;
        const int y = int(std::lround(at.y)) + dy;
        if (x >= 0 && y >= 0 && x < session->Width() && y < session->Height() &&
            IsCyan(Split(picture[size_t(y) * session->Width() + x])))
          return true;
      }
    }
    return false;
  }

  std::unique_ptr<sim::GaugePanelSession> session;
};

// The watch lists the module's properties beside the variables the sample
// gauge names, though the gauge reads none of them.
TEST_F(WindowSession, WatchListsTheModulesProperties) {
  Start();
  std::vector<std::string> names;
  for (const sim::WatchedVariable& row : session->Watched()) names.push_back(row.name);
  EXPECT_EQ(std::count(names.begin(), names.end(), "L:ZoomStep0"), 1);
  const auto at = std::find(names.begin(), names.end(), "C:VELMARA:floatval");
  ASSERT_NE(at, names.end());
  EXPECT_EQ(*(at + 1), "C:VELMARA:stringval");
  EXPECT_EQ(at + 2, names.end()) << "the element's Draw has no value";
  EXPECT_EQ(session->Watched()[size_t(at - names.begin())].value, "0");
}

// A second of updates at once gives what 18 in time give: the held zoom
// button repeats as often, the traffic flies as far; the module draws once.
TEST_F(WindowSession, LateUpdatesKeepTheGaugesRateAndDrawOnlyThePictureShown) {
  struct Outcome {
    double time, zoomStep;
    sim::DesignPoint klm;
    int draws;
  };
  Outcome outcomes[2];
  for (int late = 0; late < 2; ++late) {
    Start();
    session->Mouse(sim::PointerEvent::kMove, kZoomIn[0], kZoomIn[1]);
    session->Mouse(sim::PointerEvent::kLeft, kZoomIn[0], kZoomIn[1]);
    Outcome& outcome = outcomes[late];
    outcome.draws = 0;
    if (late == 1) {
      outcome.draws = Advance(1.0 + 1e-6);
    } else {
      for (int update = 0; update < 18; ++update) outcome.draws += Advance(1.0 / 18 + 1e-9);
    }
    outcome.time = session->Time();
    outcome.zoomStep = Panel().Variable("ZoomStep0");
    outcome.klm = Drawn("KLM1857");
    session.reset();  // one module in the process at a time
  }
  EXPECT_EQ(outcomes[0].draws, 18);
  EXPECT_EQ(outcomes[1].draws, 1);
  EXPECT_NEAR(outcomes[1].time, outcomes[0].time, 1e-6);
  EXPECT_NEAR(outcomes[1].time, 1.0 + 1.0 / 18, 1e-6);  // after the first update at Start
  EXPECT_LT(outcomes[0].zoomStep, 13.0);
  EXPECT_EQ(outcomes[1].zoomStep, outcomes[0].zoomStep);
  EXPECT_NEAR(outcomes[1].klm.x, outcomes[0].klm.x, 1e-6);
  EXPECT_NEAR(outcomes[1].klm.y, outcomes[0].klm.y, 1e-6);
}

// Aircraft to aircraft with each picture half a second late: the pick of
// the first aircraft moves the step on inside a draw, and the draws after
// it take the pointer on its way to the second aircraft, which the next
// click picks.
TEST_F(WindowSession, PicksWorkWhenEveryPictureIsLate) {
  Start();
  const double late = 0.5;  // 9 updates to each picture
  for (int i = 0; i < 2; ++i) {
    Click(kZoomIn[0], kZoomIn[1]);
    Advance(late);
  }
  ASSERT_EQ(Panel().Variable("ZoomStep0"), 13.0);
  Click(kToolButtons[1][0], kToolButtons[1][1]);
  Advance(late);
  ASSERT_EQ(Panel().Variable("User_Action"), 2.0);
  const sim::DesignPoint first = Drawn("UAE9KM");
  session->Mouse(sim::PointerEvent::kMove, int(first.x), int(first.y));
  EXPECT_EQ(Advance(late), 9) << "draws while the tool waits for a pick";
  Click(first.x, first.y);
  const sim::DesignPoint second = Drawn("BAW903");
  session->Mouse(sim::PointerEvent::kMove, int(second.x), int(second.y));
  Advance(late);
  EXPECT_EQ(Panel().Variable("Action_Step"), 2.0);
  Click(second.x, second.y);
  Advance(late);
  EXPECT_EQ(Panel().Variable("Action_Step"), 4.0);
  // Measuring: the picture shown is the only draw.
  EXPECT_EQ(Advance(late), 1);
  const sim::DesignPoint from = Drawn("UAE9KM");
  const sim::DesignPoint to = Drawn("BAW903");
  for (double t : {0.3, 0.5, 0.7}) {
    EXPECT_TRUE(CyanNear({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}))
        << "the line at " << t;
  }
}

// render and animate draw with the sample gauge's parameters, except where
// an option sets one.
TEST_F(PanelSession, PreviewsTakeTheSampleGaugesParameters) {
  sim::FrameSettings settings;
  settings.thickness = 5.0;
  std::string error;
  ASSERT_TRUE(sim::TakeGaugeParameters(run.Host(), sim::SampleGaugePath(), settings, error))
      << error;
  EXPECT_EQ(settings.thickness, 5.0);
  EXPECT_EQ(settings.bckThickness, 1.5);
  EXPECT_EQ(settings.rangeRings, true);
  EXPECT_EQ(settings.sweep, true);
  EXPECT_EQ(settings.brightness, 100);
  EXPECT_EQ(settings.labelPosition, 1);
  EXPECT_EQ(settings.rangeFontSize, 16.0);
  EXPECT_EQ(settings.labelFontSize, 12.0);
}

}  // namespace

namespace {

// The probe that counts its updates, as the window's watch, outlines and
// recordings see it.
class WorkbenchSession : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::PanelRunOptions options;
    options.modulePath = testing_support::ModuleUnderTest();
    options.gaugePath = VELMARA_COUNTER_GAUGE;
    options.traffic.scenario = "none";
    std::string error;
    ASSERT_TRUE(session.Start(options, error)) << error;
  }
  const sim::WatchedVariable* Row(const std::string& name) {
    rows = session.Watched();
    for (const sim::WatchedVariable& row : rows) {
      if (row.name == name) return &row;
    }
    ADD_FAILURE() << name << " is not watched";
    return nullptr;
  }
  sim::GaugePanelSession session;
  std::vector<sim::WatchedVariable> rows;
};

constexpr double kUpdate = 1.0 / 18.0;

TEST_F(WorkbenchSession, WatchesEveryVariableTheGaugeNamesOnceWithItsLastChange) {
  session.SetPaused(false);
  ASSERT_TRUE(session.Advance(2 * kUpdate));
  std::vector<std::string> names;
  for (const sim::WatchedVariable& row : session.Watched())
    names.push_back(row.name + (row.unit.empty() ? "" : ", " + row.unit));
  EXPECT_EQ(names, (std::vector<std::string>{"L:Count", "A:AIRSPEED INDICATED, knots", "L:Seen",
                                             "L:Target", "L:Clicks", "K:COM_RADIO_WHOLE_INC"}));
  EXPECT_EQ(Row("L:Count")->value, "3");
  EXPECT_NEAR(Row("L:Count")->changed, session.Time(), 1e-9);
  EXPECT_LT(Row("L:Target")->changed, 0.0);  // not since the start
  EXPECT_TRUE(Row("A:AIRSPEED INDICATED")->settable);
  EXPECT_FALSE(Row("K:COM_RADIO_WHOLE_INC")->settable);
  EXPECT_EQ(Row("K:COM_RADIO_WHOLE_INC")->value, "");  // not sent yet

  // A click in "Add one": the key event as it happens.
  session.Mouse(sim::PointerEvent::kLeft, 50, 100);
  ASSERT_TRUE(session.Advance(kUpdate));
  EXPECT_EQ(Row("K:COM_RADIO_WHOLE_INC")->value, "0 (1 sent)");
  EXPECT_EQ(Row("L:Clicks")->value, "1");
}

TEST_F(WorkbenchSession, SetsAsAnEventsFileDoesAtTheNextUpdate) {
  session.SetPaused(false);
  std::string error;
  ASSERT_TRUE(session.Set("set L:Target 42", error)) << error;
  ASSERT_TRUE(session.Set("set A:AIRSPEED INDICATED 100 meters per second", error)) << error;
  EXPECT_FALSE(session.Advance(0.0)) << "time runs: the next update takes them";
  EXPECT_EQ(Row("L:Target")->value, "0");
  ASSERT_TRUE(session.Advance(kUpdate));
  EXPECT_EQ(Row("L:Target")->value, "42");
  EXPECT_NEAR(session.Run()->Host().Panel().Variable("Seen"), 100 * 3600 / 1852.0, 1e-9)
      << "read in knots";
  const struct {
    const char* line;
    const char* said;
  } refused[] = {
      {"set L:Target x", "expected a number"},
      {"set A:NAV IDENT 3", "A:NAV IDENT is a text"},
      {"1 move 1 2", "expected set"},
      {"set L:Target 1e300", "expected a number from -1e15 to 1e15"},
  };
  for (const auto& bad : refused) {
    EXPECT_FALSE(session.Set(bad.line, error)) << bad.line;
    EXPECT_EQ(error.find(bad.said), 0u) << error;
  }
}

TEST_F(WorkbenchSession, RecordsEachEventAtItsUpdateAndListsTheAreas) {
  session.SetPaused(false);
  session.SetRecording(true);
  ASSERT_TRUE(session.Advance(kUpdate));
  session.Mouse(sim::PointerEvent::kMove, 30, 70);
  session.Mouse(sim::PointerEvent::kMove, 200, 100);  // one move an update
  session.Mouse(sim::PointerEvent::kRight, 200, 100);
  std::string error;
  ASSERT_TRUE(session.Set("set L:Target 5", error));
  ASSERT_TRUE(session.Advance(kUpdate));
  EXPECT_EQ(session.TakeDelivered(),
            (std::vector<std::string>{"0.16666666666666666 move 200 100",
                                      "0.16666666666666666 right 200 100",
                                      "0.16666666666666666 set L:Target 5"}));
  EXPECT_TRUE(session.TakeDelivered().empty());
  session.SetRecording(false);
  session.Mouse(sim::PointerEvent::kLeft, 200, 100);
  ASSERT_TRUE(session.Advance(kUpdate));
  EXPECT_TRUE(session.TakeDelivered().empty());

  const std::vector<sim::PanelArea> areas = session.Areas();
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0], (sim::PanelArea{20, 60, 120, 100, "Add one", "LeftSingle WheelUp"}));
  EXPECT_EQ(areas[1], (sim::PanelArea{160, 60, 120, 100, "Target", "LeftSingle RightSingle"}));
  EXPECT_EQ(session.AreaIndexAt(200, 100), 1);
  EXPECT_EQ(session.AreaIndexAt(150, 100), -1);
}

}  // namespace
