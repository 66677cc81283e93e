// The measurement line with its three labels, and the heading wedge, as
// GDI+ calls in scope units.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "interaction_fixture.h"

namespace {

constexpr uint32_t kCyan = 0xFF00FFFF;
constexpr uint32_t kTranslucentGreen = 0x3232FF32;
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinityf = std::numeric_limits<float>::infinity();
constexpr float kLargestf = std::numeric_limits<float>::max();

struct Label {
  std::u16string text;
  float x;
  float y;
};

// The three labels of the last measurement, in the order drawn: distance,
// bearing near `to`, opposite bearing near `from`.
std::vector<Label> Labels() {
  std::vector<Label> labels;
  for (const gdiplus_layer::Call& call : gdiplus_layer::CallsOf("GdipDrawString")) {
    labels.push_back({call.text, call.numbers.at(0), call.numbers.at(1)});
  }
  return labels;
}

class Measurement : public InteractionTest {
 protected:
  void Measure(ScreenPoint from, ScreenPoint to, double variation = 0.0) {
    host.SetToken(82, variation);
    gdiplus_layer::Clear();
    display->DrawMeasurement(from, to);
  }
};

TEST_F(Measurement, LabelsGiveDistanceAndBearingBothWays) {
  struct Case {
    const char* name;
    double zoomStep;
    ScreenPoint from;
    ScreenPoint to;
    double variation;
    std::u16string distance;
    std::u16string bearing;
    std::u16string opposite;
  };
  const Case cases[] = {
      // No length: atan2(0, 0) is 0, due east.
      {"zero length", 13, {50, 60}, {50, 60}, 0, u"0.0NM", u"90°", u"270°"},
      // Due north lands just below 360 and prints 360; its opposite is
      // taken from the value as a 32-bit float, exactly 360.
      {"up", 13, {0, 0}, {0, -276}, 0, u"10.0NM", u"360°", u"180°"},
      {"down", 13, {0, 0}, {0, 276}, 0, u"10.0NM", u"180°", u"0°"},
      {"right", 13, {0, 0}, {27.6f, 0}, 0, u"1.0NM", u"90°", u"270°"},
      {"left", 13, {100, 50}, {-176, 50}, 0, u"10.0NM", u"270°", u"90°"},
      {"variation 10", 13, {0, 0}, {0, -276}, 10, u"10.0NM", u"350°", u"170°"},
      {"variation -10", 13, {0, 0}, {0, -276}, -10, u"10.0NM", u"10°", u"190°"},
      // 359.7 prints as 360 and is not wrapped to 0.
      {"just below 360", 13, {0, 0}, {0, -276}, 0.3, u"10.0NM", u"360°", u"180°"},
      {"step 6", 6, {0, 0}, {0, -552}, 0, u"1.0NM", u"360°", u"180°"},
      {"step 20", 20, {0, 0}, {0, -552}, 0, u"500.0NM", u"360°", u"180°"},
      {"south-west", 13, {0, 0}, {-100, 100}, 0, u"5.1NM", u"225°", u"45°"},
      // Distances that do not fit nine characters show the largest that does.
      {"largest that fits", 6, {0, 0}, {0, 55199940}, 0, u"99999.9NM", u"180°", u"0°"},
      {"too far", 6, {0, 0}, {0, 55199980}, 0, u"99999.9NM", u"180°", u"0°"},
      {"far beyond", 20, {-3e38f, 0}, {3e38f, 0}, 0, u"99999.9NM", u"90°", u"270°"},
      // The remainder keeps the sign of what it divides: no further wrapping.
      {"variation of many turns", 13, {0, 0}, {0, -276}, 1e6, u"10.0NM", u"-280°", u"-100°"},
      // Distance and bearings come from the differences rounded to 32-bit
      // floats. The point of a pointer with a tiny coordinate carries bits
      // that such a difference cannot keep: worked out in double precision,
      // these labels come out one step off. The first pair is what the
      // point-to-point tool measures between the pointers
      // (0.00020528457695864356, 45.731273664967752) and
      // (1206.9254291052582, 1040.4308653699377).
      {"32-bit differences: 4.3, not 4.2",
       7,
       {-625.9998f, -506.26874f},
       {580.9254f, 488.4309f},
       0,
       u"4.3NM",
       u"129°",
       u"309°"},
      {"32-bit differences: 3.0, not 3.1",
       7,
       {-186.19855f, 490.83533f},
       {-601.26056f, -551.99994f},
       0,
       u"3.0NM",
       u"338°",
       u"158°"},
      {"32-bit differences: 229, not 230",
       13,
       {586.4342f, -552},
       {-158.0806f, 83.87573f},
       0,
       u"35.5NM",
       u"229°",
       u"50°"},
      {"32-bit differences: 311 back, not 312",
       13,
       {-266.30508f, -551.9994f},
       {264.34564f, -82.51941f},
       0,
       u"25.7NM",
       u"131°",
       u"311°"},
      // A difference beyond the 32-bit range is infinite: the largest
      // distance shown, and due east however far the line also runs south.
      {"32-bit overflow", 20, {-3e38f, 0}, {3e38f, 3e38f}, 0, u"99999.9NM", u"90°", u"270°"},
      // Just past the largest float, a difference still rounds to it.
      {"32-bit largest", 20, {-1, 0}, {kLargestf, kLargestf}, 0, u"99999.9NM", u"135°", u"315°"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenScope(c.zoomStep);
    Measure(c.from, c.to, c.variation);
    const std::vector<Label> labels = Labels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, c.distance);
    EXPECT_EQ(labels[1].text, c.bearing);
    EXPECT_EQ(labels[2].text, c.opposite);
  }
}

// Distance at the middle, the bearing seven eighths along towards `to`, the
// opposite one eighth along from `from`; each from its top-left corner, with
// an empty layout rectangle, no format and terminated text.
TEST_F(Measurement, LabelsSitAtTheMiddleAndAnEighthFromEachEnd) {
  OpenScope();
  Measure({100, 40}, {-60, 200});
  const std::vector<gdiplus_layer::Call> strings = gdiplus_layer::CallsOf("GdipDrawString");
  ASSERT_EQ(strings.size(), 3u);
  const std::vector<float> origins[] = {{20, 120, 0, 0}, {-40, 180, 0, 0}, {80, 60, 0, 0}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(strings[i].numbers, origins[i]);
    EXPECT_EQ(strings[i].integers, (std::vector<int64_t>{-1, 0}));
    EXPECT_EQ(strings[i].color, kCyan);
    EXPECT_FLOAT_EQ(strings[i].fontSize, 10.0f);  // the range font of the first frame
  }
}

// A cyan pen two units wide, dashed one width on and four off, and never
// re-widthed by the gauge's thickness.
TEST_F(Measurement, LineIsDrawnWithTheDashedPen) {
  gdiplus_layer::Clear();
  OpenScope();
  // OpenScope clears the calls after the first frame; make the resources
  // again on a display of their own to see them created.
  auto other = std::make_unique<ScopeDisplay>();
  gdiplus_layer::Clear();
  other->CreateResources(10.0f, 6.0f);
  std::vector<gdiplus_layer::Call> dashes = gdiplus_layer::CallsOf("GdipSetPenDashArray");
  ASSERT_EQ(dashes.size(), 1u);
  EXPECT_EQ(dashes[0].numbers, (std::vector<float>{1.0f, 4.0f}));
  EXPECT_EQ(dashes[0].color, kCyan);
  EXPECT_EQ(dashes[0].penWidth, 2.0f);
  other->ReleaseResources();

  Measure({-100, 0}, {100, 0});
  const std::vector<gdiplus_layer::Call> lines = gdiplus_layer::CallsOf("GdipDrawLine");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].numbers, (std::vector<float>{-100, 0, 100, 0}));
  EXPECT_EQ(lines[0].color, kCyan);
  EXPECT_EQ(lines[0].penWidth, 2.0f);
}

// A point that is not a finite number gives no line and no labels.
TEST_F(Measurement, PointsThatAreNotFiniteDrawNothing) {
  OpenScope();
  const ScreenPoint bad[] = {{kNaNf, 0}, {0, kNaNf}, {kInfinityf, 0}, {0, -kInfinityf}};
  for (const ScreenPoint& point : bad) {
    Measure({0, 0}, point);
    EXPECT_TRUE(Drawn().empty());
    Measure(point, {10, 10});
    EXPECT_TRUE(Drawn().empty());
  }
  // A variation that is no number leaves the bearings out, not the distance.
  Measure({0, 0}, {0, -276}, std::numeric_limits<double>::quiet_NaN());
  const std::vector<Label> labels = Labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, u"10.0NM");
}

// Ends far out on the scope: every label still lies on the line, where
// its origin is worked out in double precision, and GDI+ is never handed a
// coordinate beyond a 32-bit float (seven times 3e38 is one).
TEST_F(Measurement, LabelsOfEndsFarOutAreFiniteAndOnTheLine) {
  OpenScope();
  const struct {
    ScreenPoint from;
    ScreenPoint to;
  } cases[] = {
      {{0, 0}, {3e38f, 0}},
      {{3e38f, 0}, {3e38f, 0}},
      {{-3.4e38f, 3.4e38f}, {-3.4e38f, 3.4e38f}},
      {{-3e38f, -3e38f}, {3e38f, 3e38f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    Measure(c.from, c.to);
    const std::vector<Label> labels = Labels();
    ASSERT_EQ(labels.size(), 3u);
    const double weights[] = {0.5, 0.875, 0.125};  // of `to`
    for (size_t i = 0; i < 3; ++i) {
      const double x = c.from.x + (static_cast<double>(c.to.x) - c.from.x) * weights[i];
      const double y = c.from.y + (static_cast<double>(c.to.y) - c.from.y) * weights[i];
      EXPECT_TRUE(std::isfinite(labels[i].x) && std::isfinite(labels[i].y)) << i;
      EXPECT_NEAR(labels[i].x, x, 1e-6 * std::fabs(x) + 1e-3) << i;
      EXPECT_NEAR(labels[i].y, y, 1e-6 * std::fabs(y) + 1e-3) << i;
    }
  }
  // The same through the point-to-point tool: the pointer at (3e38, 0) of
  // the scope, the line from the user's aircraft.
  SetTool(3, 0);
  Run();
  SetTool(3, 1, 3e38, 552);
  Run();
  const std::vector<gdiplus_layer::Call> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 4u);
  for (const gdiplus_layer::Call& call : drawn)
    for (float value : call.numbers) EXPECT_TRUE(std::isfinite(value)) << call.function;
}

// The wedge: apex at the target, 5 NM long, turned about the apex by the
// heading (no variation added), filled translucent green.
TEST_F(InteractionTest, WedgePointsAlongTheHeading) {
  AddAircraft("NORTH", 0.0);
  AddAircraft("EAST", 90.0);
  AddAircraft("SOUTH", 180.0);
  AddAircraft("WEST", 270.0);
  host.SetToken(82, 15.0);
  OpenScope(13);  // 20 NM: 27.6 units per NM, the wedge 138 units long
  const float length = 138.0f;
  const float half = static_cast<float>(length * std::sin(10.0)) * 0.5f;  // about -37.5
  const ScreenPoint apex{100.0f, -50.0f};
  // The far vertices, apex-relative, for each heading.
  const struct {
    int32_t slot;
    float x1, y1, x2, y2;
  } cases[] = {
      {0, -half, -length, half, -length},
      {1, length, -half, length, half},
      {2, half, length, -half, length},
      {3, -length, half, -length, -half},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    display->screenPoints[static_cast<size_t>(c.slot)] = apex;
    gdiplus_layer::Clear();
    display->DrawTargetMarker(c.slot);
    const std::vector<gdiplus_layer::Call> fills = gdiplus_layer::CallsOf("GdipFillPolygon");
    ASSERT_EQ(fills.size(), 1u);
    const std::vector<float>& v = fills[0].numbers;
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v[0], apex.x);
    EXPECT_FLOAT_EQ(v[1], apex.y);
    EXPECT_NEAR(v[2], apex.x + c.x1, 1e-3);
    EXPECT_NEAR(v[3], apex.y + c.y1, 1e-3);
    EXPECT_NEAR(v[4], apex.x + c.x2, 1e-3);
    EXPECT_NEAR(v[5], apex.y + c.y2, 1e-3);
    EXPECT_EQ(fills[0].integers, (std::vector<int64_t>{3, 0}));  // alternate mode
    EXPECT_EQ(fills[0].color, kTranslucentGreen);
  }
}

// The matrix of one wedge: identity, then a turn about the apex, each step
// prepended; made and deleted within the call, after the fill.
TEST_F(InteractionTest, WedgeTurnsWithAMatrixOfItsOwn) {
  AddAircraft("TURNING", 33.0);
  OpenScope();
  display->screenPoints[0] = {10.0f, 20.0f};
  gdiplus_layer::Clear();
  display->DrawTargetMarker(0);
  std::vector<std::string> functions;
  for (const gdiplus_layer::Call& call : gdiplus_layer::Calls()) functions.push_back(call.function);
  EXPECT_EQ(functions, (std::vector<std::string>{"GdipCreateMatrix", "GdipSetMatrixElements",
                                                 "GdipTranslateMatrix", "GdipRotateMatrix",
                                                 "GdipTranslateMatrix", "GdipTransformMatrixPoints",
                                                 "GdipFillPolygon", "GdipDeleteMatrix"}));
  EXPECT_EQ(gdiplus_layer::CallsOf("GdipSetMatrixElements")[0].numbers,
            (std::vector<float>{1, 0, 0, 1, 0, 0}));
  const std::vector<gdiplus_layer::Call> translations =
      gdiplus_layer::CallsOf("GdipTranslateMatrix");
  EXPECT_EQ(translations[0].numbers, (std::vector<float>{10, 20}));
  EXPECT_EQ(translations[1].numbers, (std::vector<float>{-10, -20}));
  EXPECT_EQ(gdiplus_layer::CallsOf("GdipRotateMatrix")[0].numbers[0], 33.0f);
  for (const gdiplus_layer::Call& call : gdiplus_layer::Calls()) {
    if (call.function == "GdipTranslateMatrix" || call.function == "GdipRotateMatrix") {
      EXPECT_EQ(call.integers.back(), 0) << call.function;  // MatrixOrderPrepend
    }
  }
}

// The wedge's length follows the zoom step: always 5 NM.
TEST_F(InteractionTest, WedgeIsFiveNauticalMilesAtEveryZoomStep) {
  AddAircraft("NORTH", 0.0);
  for (const auto& [zoomStep, unitsPerNm] :
       std::vector<std::pair<double, float>>{{6, 552.0f}, {15, 11.04f}, {20, 1.104f}}) {
    SCOPED_TRACE(zoomStep);
    OpenScope(zoomStep);
    display->DrawTargetMarker(0);
    const std::vector<gdiplus_layer::Call> fills = gdiplus_layer::CallsOf("GdipFillPolygon");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_NEAR(fills[0].numbers[3], -5.0f * unitsPerNm, 1e-3 * unitsPerNm);
    display->ReleaseResources();
    display.reset();
  }
}

// A heading that is not a finite number, or a slot outside the list, draws
// no wedge.
TEST_F(InteractionTest, WedgeWithoutAHeadingOrASlotIsLeftOut) {
  AddAircraft("LOST", std::numeric_limits<double>::quiet_NaN());
  AddAircraft("SPUN", 1e300);
  OpenScope();
  for (int32_t slot : {0, 1, -1, 556, 100000}) {
    gdiplus_layer::Clear();
    display->DrawTargetMarker(slot);
    EXPECT_TRUE(gdiplus_layer::CallsOf("GdipFillPolygon").empty()) << slot;
  }
}

}  // namespace
