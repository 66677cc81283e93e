// The gauge runtime on small gauges: what reading refuses, how elements are
// evaluated and drawn by the host, where mouse events go, how often updates
// run, and what reaches the host's variables and the element's parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "build_speed.h"
#include "gauge/gauge_events.h"
#include "gauge/gauge_painter.h"
#include "gauge/gauge_runtime.h"
#include "gauge_said.h"
#include "host/element_objects.h"
#include "host/panel_host.h"
#include "world/scenario.h"
#include "world/world.h"

namespace {

std::string Gauge(const std::string& inside, const char* size = "<Size X=\"100\" Y=\"100\"/>") {
  return std::string("<Gauge Name=\"t\">") + size + inside + "</Gauge>";
}

// Macros M0 to M`n`, each four times the one before: M`n` expands to
// 4^(`n`+1) - 1 characters.
std::string Quadrupling(int n) {
  std::string macros = "<Macro Name=\"M0\">1 p</Macro>";
  for (int i = 1; i <= n; ++i) {
    const std::string before = "@M" + std::to_string(i - 1);
    macros += "<Macro Name=\"M" + std::to_string(i) + "\">" + before + " " + before + " " + before +
              " " + before + "</Macro>";
  }
  return macros;
}

class SmallGauge : public ::testing::Test {
 protected:
  bool Load(const std::string& text) { return runtime.LoadText(text, ""); }
  void Update(int times = 1) {
    for (int i = 0; i < times; ++i) {
      runtime.Tick();
      runtime.Update();
    }
  }
  void At(sim::PointerEvent kind, double x, double y) {
    runtime.Tick();
    runtime.Deliver(sim::GaugeEvent{0.0, kind, x, y});
    runtime.Update();
  }
  double Local(const char* name) { return panel.Variable(name); }
  // "LINE:COLUMN: error|warning: MESSAGE" of every diagnostic.
  std::string Said() { return ::Said(diagnostics); }

  sim::PanelHost panel;
  sim::GaugeDiagnostics diagnostics{"t.xml"};
  sim::GaugeRuntime runtime{panel, diagnostics};
};

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// What no gauge may do: each refused with its place and reason.
TEST_F(SmallGauge, RefusesWhatCannotBeRead) {
  struct Case {
    std::string text;
    const char* said;
  };
  const std::string deep = std::string(70 * 9, ' ');
  std::string nested;
  for (int i = 0; i < 70; ++i) nested += "<Element>";
  const Case cases[] = {
      {"<Gauge><Size X=\"1\" Y=\"1\"/>\n  <Element></Gauge>",
       "2:14: error: malformed XML: mismatched tag"},
      {"<Gauge", "1:1: error: malformed XML: unclosed token"},
      {"<Panel/>", "1:1: error: the root element is <Panel>, not <Gauge>"},
      {"<!DOCTYPE Gauge [<!ENTITY a \"aaaa\">]><Gauge/>",
       "error: a gauge may not have a document type declaration"},
      {"<Gauge><Element><Circle Radius=\"5\"/></Element></Gauge>",
       "error: the gauge has no size: no <Size"},
      {"<Gauge><Size X=\"5000\" Y=\"10\"/><Element><Circle Radius=\"5\"/></Element></Gauge>",
       "error: the gauge has no size: no <Size"},
      {Gauge(nested), "error: elements nested deeper than 64"},
      {Gauge("<Macro Name=\"A\">@B</Macro><Macro Name=\"B\">1 @A</Macro><Update>@A</Update>"),
       "error: macro @A expands itself"},
      {Gauge(Quadrupling(10) + "<Update>@M10</Update>"),
       "error: the macros here expand to more than 1048576 characters"},
      {Gauge(Quadrupling(8) +
             [] {
               std::string updates;
               for (int i = 0; i < 80; ++i) updates += "<Update>@M8</Update>";
               return updates;
             }()),
       "error: the gauge's macros expand to more than 16777216 characters in all"},
      // Calls in arguments count towards the depth; arguments repeated by
      // a macro's parameters towards the length.
      {Gauge("<Macro Name=\"I\">@1</Macro><Update>" + Repeated("@I(", 40) + "1" +
             std::string(40, ')') + "</Update>"),
       "error: macros nested deeper than 16"},
      {Gauge("<Macro Name=\"R\">@1 @1 @1 @1 @1 @1 @1 @1</Macro><Update>@R(" +
             std::string(200000, '1') + ")</Update>"),
       "error: the macros here expand to more than 1048576 characters"},
      {std::string(sim::kLargestGaugeFile + 1, ' '),
       "1:1: error: the file is larger than the limit of 4194304 bytes"},
  };
  for (const Case& c : cases) {
    diagnostics = sim::GaugeDiagnostics("t.xml");
    sim::GaugeRuntime fresh(panel, diagnostics);
    fresh.LoadText(c.text, "");
    EXPECT_NE(Said().find(c.said), std::string::npos) << c.text.substr(0, 80) << "\n" << Said();
  }
}

// Unknown elements are named with their line and the rest runs; macros
// expand into scripts and attributes.
TEST_F(SmallGauge, WarnsOfWhatItLeavesOutAndRunsTheRest) {
  ASSERT_TRUE(
      Load(Gauge("<Macro Name=\"Step\">3</Macro>\n<Shift/>\n"
                 "<Update>@Step (>L:A, number)</Update>")));
  EXPECT_EQ(Said(), "2:1: warning: <Shift> is not supported here; it is left out\n");
  Update();
  EXPECT_EQ(Local("A"), 3.0);
}

// Macros with parameters: @1, @2 in the macro's text take the call's
// arguments, which may hold macros and variable references; a parameter is
// its digits only (@1_4 is the first argument and "_4"); a parameter not
// given is nothing; macros defined inside elements apply to the whole gauge.
TEST_F(SmallGauge, MacrosTakeParameters) {
  struct Case {
    const char* gauge;
    const char* local;
    double value;
  };
  const Case cases[] = {
      {"<Macro Name=\"Add\">@1 @2 +</Macro><Update>@Add(2, 3) (>L:A, number)</Update>", "A", 5},
      {"<Macro Name=\"Add\">@1 @2 +</Macro><Update>@Add(@Add(1, 2), 4) (>L:A, number)</Update>",
       "A", 7},
      {"<Macro Name=\"Add\">@1 @2 +</Macro><Update>3 (>L:B, number) "
       "@Add((L:B, number), 1) (>L:A, number)</Update>",
       "A", 4},
      {"<Macro Name=\"Set\">(>L:@1_4, number)</Macro><Update>9 @Set(A)</Update>", "A_4", 9},
      {"<Macro Name=\"P\">@1 @2</Macro><Update>@P(5) (>L:A, number)</Update>", "A", 5},
      {"<Element><Macro Name=\"In\">6</Macro></Element><Update>@In (>L:A, number)</Update>", "A",
       6},
      {"<Macro Name=\"Say\">@1</Macro><Update>@Say('a, b') 'a, b' == (>L:A, number)</Update>", "A",
       1}};
  for (const Case& c : cases) {
    sim::PanelHost own;
    sim::GaugeDiagnostics said("t.xml");
    sim::GaugeRuntime gauge(own, said);
    ASSERT_TRUE(gauge.LoadText(Gauge(c.gauge), "")) << c.gauge;
    gauge.Tick();
    gauge.Update();
    EXPECT_EQ(own.Variable(c.local), c.value) << c.gauge;
    EXPECT_EQ(::Said(said), "") << c.gauge;
  }
}

// Tooltips are formatted as strings are, on every update, in both forms:
// FS2004's <Tooltip>, FSX's <Tooltip> with its <DefaultScript> and its
// <TooltipText>; the spaces around are not shown.
TEST_F(SmallGauge, TooltipsAreFormattedAsStrings) {
  const std::string fsx =
      "<SimBase.Document Type=\"AceXML\"><SimGauge.Gauge><Size>20,10</Size>"
      "<MouseArea><FloatPosition>0,0</FloatPosition><Size>10,10</Size>"
      "<Tooltip><DefaultScript>HDG %((L:H, number))%!03d!</DefaultScript></Tooltip></MouseArea>"
      "<MouseArea><FloatPosition>10,0</FloatPosition><Size>10,10</Size>"
      "<TooltipText>%((L:H, number) 180 &gt;)%{if}SOUTH%{else}NORTH%{end}</TooltipText>"
      "</MouseArea></SimGauge.Gauge></SimBase.Document>";
  const std::string fs2004 = Gauge(
      "<Mouse><Area Left=\"0\" Top=\"0\" Width=\"10\" Height=\"10\"><Tooltip>\n  HDG "
      "%((L:H, number))%!03d!\n</Tooltip></Area><Area Left=\"10\" Top=\"0\" Width=\"10\" "
      "Height=\"10\"><Tooltip>%((L:H, number) 180 &gt;)%{if}SOUTH%{else}NORTH%{end}</Tooltip>"
      "</Area></Mouse>");
  for (const std::string& text : {fs2004, fsx}) {
    sim::PanelHost own;
    sim::GaugeDiagnostics said("t.xml");
    sim::GaugeRuntime gauge(own, said);
    ASSERT_TRUE(gauge.LoadText(text, "")) << ::Said(said);
    EXPECT_EQ(::Said(said), "");
    own.SetVariable("H", 75);
    gauge.Tick();
    gauge.Update();
    ASSERT_TRUE(gauge.Model().mouse);
    const auto& areas = gauge.Model().mouse->areas;
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(gauge.Tooltip(areas[0]), "HDG 075");
    EXPECT_EQ(gauge.Tooltip(areas[1]), "NORTH");
    own.SetVariable("H", 200);
    gauge.Tick();
    gauge.Update();
    EXPECT_EQ(gauge.Tooltip(areas[0]), "HDG 200");
    EXPECT_EQ(gauge.Tooltip(areas[1]), "SOUTH");
  }
}

// Elements and children real gauges hold: an area's <Visible> lets events
// through to what lies under it while false; <BlinkCode> shows its element
// the first half of each second while true; a <FormattedText>'s codes are
// read; <Keys>, <HelpId>, <HeightCode>, <RelClip>, <ScrollY> and the
// formatted text's alternates are read without a word.
TEST_F(SmallGauge, ReadsWhatRealGaugesHold) {
  ASSERT_TRUE(Load(Gauge(
      "<Keys><On Key=\"1\">(M:Key) (>L:K, number)</On></Keys>"
      "<Element><BlinkCode>(L:Blink, bool)</BlinkCode><Rectangle Width=\"5\" Height=\"5\"/>"
      "</Element><Element><FormattedText X=\"100\" Y=\"20\"><Color Value=\"Red\"/>"
      "<Font Name=\"Arial\"/><Image Name=\"x.bmp\"/><HeightCode>1</HeightCode>"
      "<RelClip>0</RelClip><ScrollY>0</ScrollY>"
      "<String>A\\{clr2}B\\nC\\tD\\\\E\\{dpl=ab</String></FormattedText></Element>"
      "<Mouse><HelpId>HELPID_GAUGE</HelpId><Area Left=\"0\" Top=\"0\" Width=\"50\" Height=\"50\">"
      "<Click>2 (>L:A, number)</Click><Area Left=\"0\" Top=\"0\" Width=\"10\" Height=\"10\">"
      "<Visible>(L:On, bool)</Visible><Click>1 (>L:A, number)</Click></Area></Area></Mouse>")));
  EXPECT_EQ(Said(), "");
  Update();
  At(sim::PointerEvent::kLeft, 5, 5);
  EXPECT_EQ(Local("A"), 2.0) << "the hidden area lets the click through";
  panel.SetVariable("On", 1);
  Update();
  At(sim::PointerEvent::kLeft, 5, 5);
  EXPECT_EQ(Local("A"), 1.0);

  const sim::GaugeElement& blinking = *runtime.Model().root.parts[0].element;
  const sim::GaugeText& text = runtime.Model().root.parts[1].element->parts[0].text;
  EXPECT_EQ(runtime.Shown(text), "AB\nC D\\E\\{dpl=ab");
  panel.SetVariable("Blink", 1);
  std::string shown;
  while (runtime.Updates() < 36) {  // two seconds
    Update();
    shown += runtime.Shown(blinking) ? '+' : '.';
  }
  // Updates at 5/18 s to 40/18 s: shown below each half second, hidden above.
  EXPECT_EQ(shown.substr(0, 18), "++++.........+++++") << shown;
  panel.SetVariable("Blink", 0);
  Update(9);
  EXPECT_TRUE(runtime.Shown(blinking));
}

// A script that fails to compile is reported once and skipped; a script of
// a million words is refused, not run.
TEST_F(SmallGauge, ABrokenScriptIsSkipped) {
  std::string huge;
  for (int i = 0; i < 1000000; ++i) huge += "1 ";
  ASSERT_TRUE(
      Load(Gauge("<Update>1 (>L:A, number) frob</Update><Update>2 (>L:B, number)</Update>"
                 "<Update>" +
                 huge + "</Update>")));
  Update(3);
  EXPECT_EQ(Local("A"), 0.0);
  EXPECT_EQ(Local("B"), 2.0);
  const std::string said = Said();
  EXPECT_NE(said.find("1:65: error: unknown word 'frob'"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
}

// Over ten seconds of updates a script runs F times a second, for rates
// that do not divide the update rate too; above it, on every update.
TEST_F(SmallGauge, UpdateFrequencyRunsTheScriptThatOften) {
  const std::vector<std::pair<std::string, double>> rates = {
      {"6", 60}, {"5", 50}, {"10", 100}, {"12", 120}, {"17", 170}, {"0.5", 5}, {"40", 180}};
  std::string updates = "<Update>(L:Every, number) 1 + (>L:Every, number)</Update>";
  for (const auto& [frequency, runs] : rates)
    updates += "<Update Frequency=\"" + frequency + "\">(L:F" + frequency + ", number) 1 + (>L:F" +
               frequency + ", number)</Update>";
  ASSERT_TRUE(Load(Gauge(updates)));
  Update(180);
  EXPECT_EQ(Local("Every"), 180.0);
  for (const auto& [frequency, runs] : rates)
    EXPECT_EQ(Local(("F" + frequency).c_str()), runs) << "Frequency " << frequency;
}

// Scripts write what they compute into the module's variables as it is,
// infinities and NaN included; the element's parameters arrive in their
// declared types.
TEST_F(SmallGauge, ValuesReachVariablesAndParametersInTheirTypes) {
  ASSERT_TRUE(
      Load(Gauge("<Update>1e308 10 * (>L:Inf, number) 1e308 10 * d - (>L:NaN, number) "
                 "7 (>L:Bool, bool)</Update><Element><Position X=\"10\" Y=\"20\"/>"
                 "<CustomDraw Name=\"VELMARA:Draw\" X=\"50\" Y=\"40\">"
                 "<Thickness>(L:Inf, number)</Thickness><Sweep>0.5</Sweep>"
                 "<LabelPosition>0 0 /</LabelPosition><Brightness>3.9</Brightness>"
                 "<Unknown>1</Unknown></CustomDraw></Element>")));
  const std::vector<sim::DeclaredParameter> declared = {
      {"Brightness", 0, 3}, {"Thickness", 1, 2}, {"Sweep", 4, 1}, {"LabelPosition", 5, 3}};
  sim::HostDrawParameters parameters;
  runtime.BindElement(declared, &parameters);
  Update();
  EXPECT_TRUE(std::isinf(Local("Inf")));
  EXPECT_TRUE(std::isnan(Local("NaN")));
  EXPECT_EQ(Local("Bool"), 1.0);
  double thickness = 0;
  bool sweep = false;
  int32_t label = -1;
  int32_t brightness = 0;
  ASSERT_TRUE(parameters.ReadNumber(1, &thickness));
  EXPECT_TRUE(std::isinf(thickness));
  ASSERT_TRUE(parameters.ReadBool(4, &sweep));
  EXPECT_TRUE(sweep);
  ASSERT_TRUE(parameters.ReadInteger(5, &label));
  EXPECT_EQ(label, 0);  // NaN has no integer: 0
  ASSERT_TRUE(parameters.ReadInteger(0, &brightness));
  EXPECT_EQ(brightness, 3);
  EXPECT_EQ(runtime.CustomDrawX(), 10.0);
  EXPECT_EQ(runtime.CustomDrawY(), 20.0);
  EXPECT_NE(Said().find("warning: the element does not declare a parameter Unknown"),
            std::string::npos)
      << Said();
}

// The user's aircraft of the scenario in the units a script names, the
// clock, and 0 (with one warning) for what the host does not know.
TEST_F(SmallGauge, ReadsTheSimulatorsVariables) {
  std::string error;
  auto world = sim::World::Create(sim::DefaultScenario(), error);
  ASSERT_TRUE(world) << error;
  runtime.SetAircraft(&world->Model());
  ASSERT_TRUE(Load(Gauge(
      "<Update>(A:PLANE ALTITUDE, meters) (>L:Alt, number) (A:ground velocity, knots) "
      "(>L:Speed, number) (A:VERTICAL SPEED, feet per second) (>L:Climb, number) "
      "(P:Absolute time, seconds) (>L:T, number) (A:FUEL TOTAL, number) (A:FUEL TOTAL, number) "
      "+ (>L:Fuel, number)</Update>")));
  Update(9);
  const sim::AircraftState& user = world->Model().User();
  EXPECT_NEAR(Local("Alt"), user.altitude * 0.3048, 1e-6);
  EXPECT_EQ(Local("Speed"), user.groundSpeed);
  EXPECT_NEAR(Local("Climb"), user.verticalSpeed / 60.0, 1e-9);
  EXPECT_EQ(Local("T"), 0.5);
  EXPECT_EQ(Local("Fuel"), 0.0);
  // Once, at the first of the two references.
  EXPECT_EQ(Said(), "1:235: warning: A:FUEL TOTAL is not known here and reads 0\n");
}

// Events go to the innermost area under the pointer, the later of two
// overlapping siblings; (M:X) and (M:Y) count from that area's corner;
// an event outside the gauge reaches no area, and leaving one tells it.
TEST_F(SmallGauge, EventsGoToTheAreaThePanelWouldChoose) {
  ASSERT_TRUE(Load(Gauge(R"(<Mouse>
    <Area Left="10" Top="10" Width="60" Height="60">
      <Click Kind="LeftSingle+Leave">(M:Event) 'Leave' scmp 0 == if{ 1 (>L:Left, number) }
        els{ 1 (>L:Outer, number) (M:X) (>L:X, number) (M:Y) (>L:Y, number) }</Click>
      <Area Left="10" Top="10" Width="20" Height="20">
        <Click>1 (>L:Inner, number) (M:X) (>L:X, number)</Click>
      </Area>
    </Area>
    <Area Left="50" Top="50" Width="40" Height="40"><Click Kind="LeftSingle+WheelUp">
      (L:Later, number) 1 + (>L:Later, number)</Click></Area>
  </Mouse>)")));
  struct Case {
    sim::PointerEvent kind;
    double x, y;
    const char* changed;
    double value;
  };
  const Case cases[] = {
      {sim::PointerEvent::kLeft, 15, 17, "Outer", 1},
      {sim::PointerEvent::kLeft, 25, 25, "Inner", 1},
      {sim::PointerEvent::kLeft, 60, 60, "Later", 1},
      {sim::PointerEvent::kWheelUp, 60, 60, "Later", 2},
      {sim::PointerEvent::kRight, 60, 60, "Later", 2},
      {sim::PointerEvent::kLeft, 500, 60, "Later", 2},
  };
  for (const Case& c : cases) {
    At(c.kind, c.x, c.y);
    EXPECT_EQ(Local(c.changed), c.value) << c.changed << " at " << c.x << "," << c.y;
  }
  EXPECT_EQ(Local("X"), 5.0);  // the inner area's 25 - 20
  At(sim::PointerEvent::kMove, 15, 15);
  At(sim::PointerEvent::kLeave, 0, 0);
  EXPECT_EQ(Local("Left"), 1.0);
}

// A held button repeats a Repeat="Yes" click after half a second, six
// times a second, until it is released.
TEST_F(SmallGauge, AHeldButtonRepeats) {
  ASSERT_TRUE(
      Load(Gauge("<Mouse><Area Left=\"0\" Top=\"0\" Width=\"50\" Height=\"50\">"
                 "<Click Repeat=\"Yes\">(L:N, number) 1 + (>L:N, number)</Click>"
                 "</Area></Mouse>")));
  At(sim::PointerEvent::kLeft, 5, 5);
  Update(17);  // one second held
  EXPECT_EQ(Local("N"), 4.0);
  At(sim::PointerEvent::kLeftRelease, 5, 5);
  Update(18);
  EXPECT_EQ(Local("N"), 4.0);
}

// LeftDrag runs for moves while the left button pressed over the area is
// held; kinds the panel never sends (double clicks, the middle button) are
// taken without a warning and never run.
TEST_F(SmallGauge, ALeftDragRunsWhileTheButtonIsHeld) {
  ASSERT_TRUE(Load(Gauge(
      "<Mouse><Area Left=\"0\" Top=\"0\" Width=\"50\" Height=\"50\">"
      "<Click Kind=\"LeftDrag\">(L:Drag, number) 1 + (>L:Drag, number) (M:Event) 'LeftDrag' scmp "
      "0 == (>L:Named, bool)</Click>"
      "<Click Kind=\"LeftDouble+MiddleSingle+RightRelease\">1 (>L:Never, number)</Click>"
      "</Area></Mouse>")));
  EXPECT_EQ(Said(), "");
  At(sim::PointerEvent::kMove, 5, 5);  // not held
  At(sim::PointerEvent::kLeft, 5, 5);
  At(sim::PointerEvent::kMove, 6, 5);
  At(sim::PointerEvent::kMove, 7, 5);
  At(sim::PointerEvent::kLeftRelease, 7, 5);
  At(sim::PointerEvent::kMove, 8, 5);  // released
  EXPECT_EQ(Local("Drag"), 2.0);
  EXPECT_EQ(Local("Named"), 1.0);
  EXPECT_EQ(Local("Never"), 0.0);
}

// The host draws texts, rectangles and the chosen case where their element
// stands, and nothing of an invisible element.
TEST_F(SmallGauge, DrawsItsElements) {
  ASSERT_TRUE(Load(Gauge(R"(
    <Element><Position X="10" Y="10"/><Rectangle Width="20" Height="20" FillColor="#FF0000"/></Element>
    <Element><Position X="40" Y="10"/><Visible>(L:Show, number)</Visible>
      <Rectangle Width="20" Height="20" FillColor="#00FF00"/></Element>
    <Element><Position X="10" Y="40"/><Select><Value>(L:Case, number)</Value>
      <Case Value="0"><Rectangle Width="20" Height="20" FillColor="#0000FF"/></Case>
      <Case Value="1"><Rectangle Width="20" Height="20" FillColor="#FFFF00"/></Case></Select></Element>
    <Element><Position X="0" Y="70"/><Text X="100" Y="30" Length="5" Color="white"
      BackgroundColor="#102030"><String>ZOOM %((L:Case, number) 10 +)%!d!</String></Text></Element>)")))
      << Said();
  sim::GaugePainter painter;
  std::string error;
  ASSERT_TRUE(painter.Prepare(runtime.Model(), diagnostics, error)) << error;
  Update();
  painter.Paint(runtime, {});
  EXPECT_EQ(painter.Pixel(20, 20), 0xFF0000u);
  EXPECT_EQ(painter.Pixel(50, 20), 0x000000u);
  EXPECT_EQ(painter.Pixel(20, 50), 0x0000FFu);
  EXPECT_EQ(painter.Pixel(99, 99), 0x102030u);
  panel.SetVariable("Show", 1);
  panel.SetVariable("Case", 1);
  Update();
  painter.Paint(runtime, {});
  EXPECT_EQ(painter.Pixel(50, 20), 0x00FF00u);
  EXPECT_EQ(painter.Pixel(20, 50), 0xFFFF00u);
  // The text is cut to its Length and drawn in its colour.
  const auto& text = runtime.Model().root.parts[3].element->parts[0].text;
  EXPECT_EQ(runtime.Shown(text), "ZOOM ");
  int lit = 0;
  for (int x = 0; x < 100; ++x)
    for (int y = 70; y < 100; ++y) lit += painter.Pixel(x, y) != 0x102030u;
  EXPECT_GT(lit, 20);
}

// Each picture starts black: what an element drew in the last one is gone
// once it is hidden.
TEST_F(SmallGauge, APictureKeepsNothingOfTheLastOne) {
  ASSERT_TRUE(Load(Gauge(R"(
    <Element><Position X="40" Y="10"/><Visible>(L:Show, number)</Visible>
      <Rectangle Width="20" Height="20" FillColor="#00FF00"/></Element>)")))
      << Said();
  sim::GaugePainter painter;
  std::string error;
  ASSERT_TRUE(painter.Prepare(runtime.Model(), diagnostics, error)) << error;
  panel.SetVariable("Show", 1);
  Update();
  painter.Paint(runtime, {});
  ASSERT_EQ(painter.Pixel(50, 20), 0x00FF00u);
  panel.SetVariable("Show", 0);
  Update();
  painter.Paint(runtime, {});
  for (int32_t y = 0; y < painter.Height(); y += 9)
    for (int32_t x = 0; x < painter.Width(); x += 9)
      ASSERT_EQ(painter.Pixel(x, y), 0u) << x << "," << y;
}

// An events file sets an aircraft variable, or runs it over a range in
// time, in a unit it names or the variable's own; later lines replace
// earlier ones, and other variables read as they did.
TEST(GaugeEvents, DriveAircraftVariables) {
  std::vector<sim::GaugeEvent> events;
  sim::GaugeDiagnostics said("e");
  ASSERT_TRUE(
      sim::ParseGaugeEvents("1.0 set A:AIRSPEED INDICATED 120 knots\n"
                            "2.0 ramp A:AIRSPEED INDICATED 0 200 knots 10\n"
                            "0.5 set A:PLANE ALTITUDE 1000 meters\n"
                            "0.5 set A:NAV OBS:2 90\n",
                            events, said))
      << Said(said);
  sim::PanelHost panel;
  sim::GaugeDiagnostics diagnostics("t.xml");
  sim::GaugeRuntime runtime(panel, diagnostics);
  ASSERT_TRUE(runtime.LoadText(
      Gauge("<Update>(A:AIRSPEED INDICATED, knots) (>L:Ias, number) (A:PLANE ALTITUDE, feet) "
            "(>L:Alt, number) (A:NAV OBS:2, degrees) (>L:Obs, number) (A:NAV OBS:1, degrees) "
            "(>L:Obs1, number)</Update>"),
      ""));
  std::map<double, double> ias;  // by second
  size_t next = 0;
  while (runtime.Seconds() < 13.0) {
    runtime.Tick();
    while (next < events.size() && events[next].time <= runtime.Seconds() + 1e-9)
      runtime.Deliver(events[next++]);
    runtime.Update();
    const double second = std::round(runtime.Seconds() * 18.0) / 18.0;
    if (std::fabs(second - std::round(second)) < 1e-9)
      ias[std::round(second)] = panel.Variable("Ias");
  }
  EXPECT_EQ(ias[1], 120.0);
  EXPECT_EQ(ias[2], 0.0);
  EXPECT_NEAR(ias[7], 100.0, 1e-9);
  EXPECT_EQ(ias[12], 200.0);
  EXPECT_NEAR(panel.Variable("Alt"), 1000.0 / 0.3048, 1e-6);
  EXPECT_EQ(panel.Variable("Obs"), 90.0);
  EXPECT_EQ(panel.Variable("Obs1"), 0.0) << "the first OBS is not driven";
}

TEST(GaugeEvents, ReadsSessionsAndNamesBadLines) {
  std::vector<sim::GaugeEvent> events;
  sim::GaugeDiagnostics ok("e");
  ASSERT_TRUE(
      sim::ParseGaugeEvents("# a session\n1.5 left 10 20\n\n0.5 move 3 4\n2 leave\n", events, ok));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, sim::PointerEvent::kMove);  // sorted by time
  EXPECT_EQ(events[1].x, 10.0);
  EXPECT_EQ(events[2].kind, sim::PointerEvent::kLeave);

  struct Case {
    std::string line;
    const char* said;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"x left 1 2", "1:1: error: expected a time"},
      {"-1 left 1 2", "1:1: error: expected a time"},
      {"1 click 1 2", "1:3: error: unknown event \"click\""},
      {"1 left 1", "1:8: error: left takes X and Y"},
      {"1 left nan 2", "1:8: error: expected X and Y, finite"},
      {"1 leave 3 4", "1:3: error: leave takes no position"},
      {"1e400 move 1 2", "1:1: error: expected a time"},
      // Decimal only, as on the command line.
      {"0x10 move 1 2", "1:1: error: expected a time"},
      {"0x1p0 move 1 2", "1:1: error: expected a time"},
      {"1 move 0x10 2", "1:8: error: expected X and Y, finite"},
      // A NUL ends no number: the word is read to its end.
      {"2\0 move 1 2"s, "1:1: error: expected a time"},
      {"2 move 1\0 2"s, "1:8: error: expected X and Y, finite"},
      // Lines that drive an aircraft variable.
      {"1 set X 3", "1:7: error: set takes A:NAME VALUE [UNIT] or L:NAME VALUE"},
      {"1 set A:AIRSPEED INDICATED", "1:18: error: set takes A:NAME VALUE [UNIT]"},
      {"1 set L:X", "1:7: error: set takes L:NAME VALUE"},
      {"1 set L: 3", "1:10: error: set takes L:NAME VALUE"},
      {"1 set L:X nan", "1:11: error: expected a number from -1e15"},
      {"1 set L:X 3 knots", "1:13: error: expected a number"},
      {"1 set A:NO SUCH THING 3", "1:7: error: A:NO SUCH THING is not known here"},
      {"1 set A:AIRSPEED INDICATED 3 furlongs", "1:30: error: unknown unit \"furlongs\""},
      {"1 set A:AIRSPEED INDICATED 3 feet", "1:30: error: A:AIRSPEED INDICATED is in knots"},
      {"1 set A:NAV IDENT 3", "1:7: error: A:NAV IDENT is a text"},
      {"1 set A:AIRSPEED INDICATED 1e300", "1:28: error: expected a number from -1e15"},
      {"1 ramp A:AIRSPEED INDICATED 0 200 knots", "1:35: error: expected the ramp's seconds"},
      {"1 ramp A:AIRSPEED INDICATED 0 200 knots 0", "1:41: error: expected the ramp's seconds"},
      {"1 ramp A:AIRSPEED INDICATED 0", "1:29: error: ramp takes A:NAME FROM TO"},
      {"1 set A:AIRSPEED INDICATED 3" + Repeated(" knots", 30),
       "1:192: error: more than 32 words on a line"},
  };
  for (const Case& c : cases) {
    sim::GaugeDiagnostics bad("e");
    EXPECT_FALSE(sim::ParseGaugeEvents(c.line, events, bad)) << c.line;
    ASSERT_FALSE(bad.All().empty()) << c.line;
    const std::string said = std::to_string(bad.All()[0].where.line) + ":" +
                             std::to_string(bad.All()[0].where.column) +
                             ": error: " + bad.All()[0].message;
    EXPECT_EQ(said.find(c.said), 0u) << said;
  }
}

// What a window's recording writes reads back as the same events, each at
// the very time of the update it was delivered at.
TEST(GaugeEvents, WritesLinesThatReadBackExactly) {
  for (int64_t update = 1; update <= 3600 * 18; update += 7) {
    const double seconds = static_cast<double>(update) / 18.0;
    const std::string text = sim::EventTimeText(seconds);
    double back = 0.0;
    ASSERT_TRUE(sim::ParseDecimal(text, back)) << text;
    ASSERT_EQ(back, seconds) << text;
  }
  EXPECT_EQ(sim::EventTimeText(2.5), "2.5");
  EXPECT_EQ(sim::EventTimeText(3.0), "3");

  sim::GaugeEvent wheel;
  wheel.time = 5.0 / 18.0;
  wheel.kind = sim::PointerEvent::kWheelDown;
  wheel.x = 120;
  wheel.y = -3;
  sim::GaugeEvent leave;
  leave.time = 1.0;
  leave.kind = sim::PointerEvent::kLeave;
  const std::string text = sim::PointerEventLine(wheel) + "\n" + sim::PointerEventLine(leave) +
                           "\n1 set L:Target Speed 42\n";
  std::vector<sim::GaugeEvent> events;
  sim::GaugeDiagnostics diagnostics("e");
  ASSERT_TRUE(sim::ParseGaugeEvents(text, events, diagnostics)) << text;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].time, wheel.time);
  EXPECT_EQ(events[0].kind, wheel.kind);
  EXPECT_EQ(events[0].x, 120.0);
  EXPECT_EQ(events[0].y, -3.0);
  EXPECT_EQ(events[1].kind, sim::PointerEvent::kLeave);
  EXPECT_EQ(events[2].local, "Target Speed");
  EXPECT_EQ(events[2].to, 42.0);
  EXPECT_FALSE(events[2].drives);
}

}  // namespace

namespace {

// A script that loops to its own bound of words whenever it runs.
const char kLooping[] =
    "<Macro Name=\"loop\">0 sp0 :1 l0 1 + sp0 100000000 l0 &gt; if{ g1 } l0</Macro>";

std::string Times(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

}  // namespace

// One budget of words for everything an update runs, wherever the loops
// are: a second of the gauge takes well under a second, what is over the
// budget waits with one warning at the script that met it, and what runs
// before it, and the clicks between updates, still run.
TEST(GaugeUpdate, RunsWithinItsBudgetOfWords) {
  struct Case {
    const char* where;
    std::string inside;
    const char* place;  // of the script that meets the budget
  };
  const std::string counter = "<Update>(L:Counted) 1 + (>L:Counted)</Update>";
  const std::string area =
      "<Mouse><Area Left=\"0\" Top=\"0\" Width=\"10\" Height=\"10\">"
      "<Click>1 (>L:Clicked)</Click></Area></Mouse>";
  const Case cases[] = {
      {"a string",
       "<Element><Text X=\"100\" Y=\"20\"><String>" + Times("%(@loop)%!d!", 100) +
           "</String></Text></Element>",
       "1:296"},
      {"update scripts", Times("<Update>@loop s1</Update>", 100), "1:291"},
      {"elements", Times("<Element><Visible>@loop</Visible></Element>", 100), "1:319"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    sim::PanelHost panel;
    sim::GaugeDiagnostics diagnostics("t.xml");
    sim::GaugeRuntime runtime(panel, diagnostics);
    ASSERT_TRUE(runtime.LoadText(Gauge(kLooping + counter + area + c.inside), ""))
        << Said(diagnostics);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 18; ++i) {
      runtime.Tick();
      runtime.Update();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // About 0.15 s on a quiet machine, 5 s without the budget: the bound
    // leaves room for a machine that runs the suites side by side.
    EXPECT_LT(seconds, 2.5 * testing_support::kSlowness);
    EXPECT_EQ(panel.Variable("Counted"), 18.0);
    runtime.Deliver(sim::GaugeEvent{0.0, sim::PointerEvent::kLeft, 5, 5});
    EXPECT_EQ(panel.Variable("Clicked"), 1.0);
    const std::string said = Said(diagnostics);
    const std::string warning =
        ": warning: the gauge's scripts ran more than 2000000 words in one update: this one is "
        "stopped there, and what is left of the update waits for the next one\n";
    EXPECT_NE(said.find(c.place + warning), std::string::npos) << said;
    EXPECT_EQ(said.find(warning), said.rfind(warning)) << said;
  }
}
