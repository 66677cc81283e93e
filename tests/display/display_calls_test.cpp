// The scope display's GDI+ calls, noted by the GDI+ layer on their way to
// libgdiplus: geometry in scope units, colours, pen widths, dash arrays,
// font sizes, and which objects are made when.
//
// Sections: the fixture; rings, spokes and the sweep; the world transform;
// resources and their fonts; pen widths and presets; what is rebuilt and
// when; frames that draw nothing; what the release deletes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "display/scope_display.h"
#include "gdiplus_layer.h"
#include "host/element_objects.h"
#include "in_process_test.h"
#include "render/frame_canvas.h"

namespace {

using gdiplus_layer::AsEllipse;
using gdiplus_layer::AsLayout;
using gdiplus_layer::AsLine;
using gdiplus_layer::Call;
using gdiplus_layer::CallsOf;

// ARGB, opaque, with 0xB4 in each colour channel. The tests expect it on rings, spokes and range
// labels, and use it to tell the scope pen from the band pens.
constexpr uint32_t kGrey = 0xFFB4B4B4;

// Each test draws whole frames through ScopeDisplay and then looks up the noted GDI+ calls by
// function name. The call log lies outside the fixture and keeps growing until it is cleared, so a
// test that counts calls clears it at the point where its count should begin.
class DisplayCalls : public testing_support::InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    std::string error;
    ASSERT_TRUE(canvas.Create(1252, 1104, error)) << error;
    ASSERT_TRUE(otherCanvas.Create(1252, 1104, error)) << error;
    display = std::make_unique<ScopeDisplay>();
    // Last step of the set-up, so that calls noted while the canvases and the display were made do
    // not enter a test's counts.
    gdiplus_layer::Clear();
  }
  void TearDown() override {
    // Some tests release and drop the display themselves, hence the check. The display goes before
    // the base class tears down what it set up.
    if (display) display->ReleaseResources();
    display.reset();
    InProcessTest::TearDown();
  }

  // Draws one frame on the first canvas. The zoom step travels as a host variable, not as an
  // argument, so it must be set before DrawFrame. The default size equals the design size, which
  // makes one scope unit one pixel; without parameters the display gets a null pointer.
  void Frame(double zoomStep, int32_t width = 1252, int32_t height = 1104,
             bool withParameters = true) {
    host.SetVariable("ZoomStep0", zoomStep);
    display->DrawFrame(canvas.DeviceContext(), width, height,
                       withParameters ? Parameters() : nullptr);
  }

  // The host's parameters object, reached through its slots as the host
  // hands it over.
  DrawParameters* Parameters() { return reinterpret_cast<DrawParameters*>(&parameters); }

  sim::HostDrawParameters parameters;
  sim::FrameCanvas canvas;
  // Gives the tests a second device context, for a second display or for moving one display to
  // another surface.
  sim::FrameCanvas otherCanvas;
  std::unique_ptr<ScopeDisplay> display;
};

// Takes the number at one position out of each call, in call order. With at(), a call that carries
// too few numbers throws and fails the test instead of reading past the end.
std::vector<float> NumbersOf(const std::vector<Call>& calls, size_t index) {
  std::vector<float> values;
  for (const Call& call : calls) values.push_back(call.numbers.at(index));
  return values;
}

// Rings and labels of every zoom step; steps above 20 draw as 20.
TEST_F(DisplayCalls, RingsAndLabelsOfEveryZoomStep) {
  struct Case {
    double zoomStep;
    double rangeNm;
    std::vector<double> rings;
    std::vector<std::u16string> labels;
  };
  // The rings are the multiples of a step that fit into the range, so they need not reach the
  // edge: range 3.5 has rings at 1, 2 and 3. The row 6.99 shows that a fraction is cut off, not
  // rounded, since it draws as step 6. The rows 21 and 1e300 check the upper limit, the latter
  // with a value no integer type here could hold.
  const std::vector<Case> cases = {
      {6, 1, {0.5, 1}, {u"0.5", u"1"}},
      {7, 1.5, {0.5, 1, 1.5}, {u"0.5", u"1", u"1.5"}},
      {8, 2, {0.5, 1, 1.5, 2}, {u"0.5", u"1", u"1.5", u"2"}},
      {9, 3.5, {1, 2, 3}, {u"1", u"2", u"3"}},
      {10, 5, {1, 2, 3, 4, 5}, {u"1", u"2", u"3", u"4", u"5"}},
      {11, 10, {2, 4, 6, 8, 10}, {u"2", u"4", u"6", u"8", u"10"}},
      {12, 15, {5, 10, 15}, {u"5", u"10", u"15"}},
      {13, 20, {5, 10, 15, 20}, {u"5", u"10", u"15", u"20"}},
      {14, 35, {10, 20, 30}, {u"10", u"20", u"30"}},
      {15, 50, {10, 20, 30, 40, 50}, {u"10", u"20", u"30", u"40", u"50"}},
      {16, 100, {20, 40, 60, 80, 100}, {u"20", u"40", u"60", u"80", u"100"}},
      {17, 150, {50, 100, 150}, {u"50", u"100", u"150"}},
      {18, 200, {50, 100, 150, 200}, {u"50", u"100", u"150", u"200"}},
      {19,
       350,
       {50, 100, 150, 200, 250, 300, 350},
       {u"50", u"100", u"150", u"200", u"250", u"300", u"350"}},
      {20, 500, {100, 200, 300, 400, 500}, {u"100", u"200", u"300", u"400", u"500"}},
      {6.99, 1, {0.5, 1}, {u"0.5", u"1"}},
      {21, 500, {100, 200, 300, 400, 500}, {u"100", u"200", u"300", u"400", u"500"}},
      {1e300, 500, {100, 200, 300, 400, 500}, {u"100", u"200", u"300", u"400", u"500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("zoom step " + std::to_string(c.zoomStep));
    // Without this the counts below would include the calls of the earlier cases.
    gdiplus_layer::Clear();
    Frame(c.zoomStep);
    // The range spans 552 units, half the design height of 1104. For step 13 that is 552 / 20 =
    // 27.6 units per nautical mile, so the ring at 5 has a radius of 138 units.
    EXPECT_FLOAT_EQ(display->unitsPerNm, static_cast<float>(552.0 / c.rangeNm));
    const std::vector<Call> ellipses = CallsOf("GdipDrawEllipse");
    const std::vector<Call> strings = CallsOf("GdipDrawString");
    // These two checks end the test on a mismatch, because the loop below indexes both call lists
    // by ring number.
    ASSERT_EQ(ellipses.size(), c.rings.size());
    ASSERT_EQ(strings.size(), c.labels.size());
    for (size_t i = 0; i < c.rings.size(); ++i) {
      const float r = static_cast<float>(552.0 / c.rangeNm * c.rings[i]);
      // GDI+ takes an ellipse as the top-left corner and size of its bounding box. A ring of
      // radius r around the origin therefore starts at (-r, -r) and is 2r wide and high: -138,
      // -138, 276 and 276 for a radius of 138.
      EXPECT_NEAR(AsEllipse(ellipses[i]).x, -r, 1e-3);
      EXPECT_NEAR(AsEllipse(ellipses[i]).y, -r, 1e-3);
      EXPECT_NEAR(AsEllipse(ellipses[i]).width, 2 * r, 2e-3);
      EXPECT_NEAR(AsEllipse(ellipses[i]).height, 2 * r, 2e-3);
      EXPECT_EQ(ellipses[i].color, kGrey);
      EXPECT_EQ(strings[i].text, c.labels[i]);
      // Top-left corner on the ring's east crossing, no format, terminated.
      EXPECT_NEAR(AsLayout(strings[i]).x, r, 1e-3);
      EXPECT_EQ(AsLayout(strings[i]).y, 0.0f);
      EXPECT_EQ(AsLayout(strings[i]).width, 0.0f);
      EXPECT_EQ(AsLayout(strings[i]).height, 0.0f);
      EXPECT_EQ(strings[i].integers, (std::vector<int64_t>{-1, 0}));
      EXPECT_EQ(strings[i].color, kGrey);
    }
  }
}

TEST_F(DisplayCalls, ZoomStepsBelowSixClearTheElementAndDrawNothing) {
  // 5.9 lies just under the limit and must not round up to 6. NaN compares false with everything,
  // so it has to end up on the side that draws nothing too.
  for (double zoomStep : {5.9, 0.0, -3.0, -1e300, std::nan("")}) {
    SCOPED_TRACE(zoomStep);
    gdiplus_layer::Clear();
    Frame(zoomStep);
    // The element is still cleared once, to opaque black, so a scope drawn by an earlier frame
    // does not stay visible.
    ASSERT_EQ(CallsOf("GdipGraphicsClear").size(), 1u);
    EXPECT_EQ(CallsOf("GdipGraphicsClear")[0].color, 0xFF000000u);
    EXPECT_TRUE(CallsOf("GdipDrawLine").empty());
    EXPECT_TRUE(CallsOf("GdipDrawEllipse").empty());
    EXPECT_TRUE(CallsOf("GdipDrawString").empty());
  }
}

TEST_F(DisplayCalls, TwelveSpokesFromTheCentreEveryThirtyDegrees) {
  Frame(13);
  const std::vector<Call> lines = CallsOf("GdipDrawLine");
  ASSERT_EQ(lines.size(), 12u);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Counting starts at one step, not at zero: the first spoke points to 30 degrees and the
    // twelfth to 360, which is east. The y axis points down, so growing angles run clockwise on
    // the screen; the first spoke ends near (1084.3, 626).
    const double angle = 30.0 * static_cast<double>(i + 1) * M_PI / 180.0;
    EXPECT_EQ(AsLine(lines[i]).x1, 0.0f);
    EXPECT_EQ(AsLine(lines[i]).y1, 0.0f);
    // A length of 1252 units reaches past the corners, which lie about 835 units from the centre,
    // so the spokes run to the element's edge in every direction.
    EXPECT_NEAR(AsLine(lines[i]).x2, 1252 * std::cos(angle), 0.01) << "spoke " << i;
    EXPECT_NEAR(AsLine(lines[i]).y2, 1252 * std::sin(angle), 0.01) << "spoke " << i;
    EXPECT_EQ(lines[i].color, kGrey);
    EXPECT_EQ(lines[i].penWidth, 2.0f);
  }
}

TEST_F(DisplayCalls, TwoDisplaysShareOneSweepThatTurnsAnticlockwise) {
  // The angle belongs to displayState, not to a display, so an earlier test may have moved it on.
  displayState.sweepAngle.Reset();
  // Switching the rings off removes the spokes as well, which leaves the sweep as the frame's one
  // line.
  parameters.SetBool(sim::DrawingParameterId::kRangeRings, false);
  parameters.SetBool(sim::DrawingParameterId::kSweep, true);
  auto second = std::make_unique<ScopeDisplay>();
  std::vector<float> angles;
  // One full turn from 360 down to 0 in steps of 4 takes 91 frames, so the last of these 92 shows
  // the first angle after the wrap. Even frames go to the first display and odd ones to the
  // second; two separate angles would show each value twice.
  for (int frame = 0; frame < 92; ++frame) {
    gdiplus_layer::Clear();
    host.SetVariable("ZoomStep0", 13);
    if (frame % 2 == 0)
      display->DrawFrame(canvas.DeviceContext(), 1252, 1104, Parameters());
    else
      second->DrawFrame(otherCanvas.DeviceContext(), 1252, 1104, Parameters());
    const std::vector<Call> lines = CallsOf("GdipDrawLine");
    ASSERT_EQ(lines.size(), 1u) << "frame " << frame;
    const float x = AsLine(lines[0]).x2;
    const float y = AsLine(lines[0]).y2;
    EXPECT_NEAR(std::hypot(x, y), 1252.0, 0.01);
    double degrees = std::atan2(y, x) * 180.0 / M_PI;
    // Brings atan2's range of -180 to 180 to 0 to 360. The margin is for the east position:
    // rounding can leave y a hair below zero there, and without the margin that angle would become
    // almost 360 and miss the expected 0.
    if (degrees < -0.01) degrees += 360.0;
    angles.push_back(static_cast<float>(degrees));
  }
  // TearDown knows the fixture's display alone, so this one is released here.
  second->ReleaseResources();
  // 360 (east), 356, ..., 4, 0, then 356 again: never -4, never 360 again.
  for (int frame = 0; frame < 92; ++frame) {
    // Frame 0 is drawn at 360, which comes back from atan2 as 0. Frame 1 gives 356, frame 90 gives
    // 0, and frame 91 gives 360 - 4 * 1 = 356 again.
    const double expected = frame == 0    ? 0.0
                            : frame <= 90 ? 360.0 - 4.0 * frame
                                          : 360.0 - 4.0 * (frame - 90);
    EXPECT_NEAR(angles[frame], std::fmod(expected, 360.0), 0.01) << "frame " << frame;
  }
  // Frame 91 drew 356, and the shared angle already stands one step further, ready for the next
  // frame of either display.
  EXPECT_FLOAT_EQ(displayState.sweepAngle.Current(), 352.0f);
}

TEST_F(DisplayCalls, WorldTransformMapsTheDesignSpaceOntoTheElement) {
  struct Case {
    int32_t width, height;
    float originX, originY, topRightX, topRightY;
  };
  // The middle case halves the height alone, so the two axes must scale independently: x by 1 and
  // y by 0.5, which puts the origin at (626, 276).
  for (const Case& c : {Case{626, 552, 313, 276, 626, 0}, Case{1252, 552, 626, 276, 1252, 0},
                        Case{1252, 1104, 626, 552, 1252, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
    gdiplus_layer::Clear();
    Frame(13, c.width, c.height);
    const std::vector<Call> ellipses = CallsOf("GdipDrawEllipse");
    ASSERT_FALSE(ellipses.empty());
    const auto origin = gdiplus_layer::Apply(ellipses[0].transform, 0, 0);
    // The design space has its origin in the centre and y pointing down, so (626, -552) is its top
    // right corner. The origin and one corner off both axes together show the scale and the shift.
    const auto corner = gdiplus_layer::Apply(ellipses[0].transform, 626, -552);
    EXPECT_NEAR(origin[0], c.originX, 1e-3);
    EXPECT_NEAR(origin[1], c.originY, 1e-3);
    EXPECT_NEAR(corner[0], c.topRightX, 1e-3);
    EXPECT_NEAR(corner[1], c.topRightY, 1e-3);
  }
}

TEST_F(DisplayCalls, ResourcesAreMadeOnceWithTheirColoursWidthsAndFonts) {
  parameters.SetNumber(sim::DrawingParameterId::kRangeFontSize, 14.0);
  parameters.SetNumber(sim::DrawingParameterId::kThickness, 4.0);
  Frame(13);
  // The fonts exist since the first frame, so these two sizes must have no effect. The third frame
  // shows that the changed values do not lead to a late rebuild either.
  parameters.SetNumber(sim::DrawingParameterId::kRangeFontSize, 20.0);
  parameters.SetNumber(sim::DrawingParameterId::kLabelFontSize, 9.0);
  Frame(13);
  Frame(13);

  std::vector<uint32_t> brushes;
  for (const Call& call : CallsOf("GdipCreateSolidFill")) brushes.push_back(call.color);
  // Comparing whole vectors checks the order of creation along with the colours. The second brush
  // has alpha 0x32, 50 of 255, and is translucent. The last six have the colours of the five band
  // pens and the measure pen.
  EXPECT_EQ(brushes, (std::vector<uint32_t>{0xFFB4B4B4, 0x3232FF32, 0xFFFF6E00, 0xFFFF9600,
                                            0xFFFFC800, 0xFFFFFF00, 0xFFC8FF00, 0xFF00FFFF}));
  // Scope pen, five band pens, measure pen: all made at 2.0 in world units.
  const std::vector<Call> pens = CallsOf("GdipCreatePen2");
  std::vector<uint32_t> penColours;
  for (const Call& call : pens) {
    penColours.push_back(call.color);
    EXPECT_EQ(call.numbers[0], 2.0f);
    EXPECT_EQ(call.integers[0], Gdiplus::UnitWorld);
  }
  EXPECT_EQ(penColours, (std::vector<uint32_t>{0xFFB4B4B4, 0xFFFF6E00, 0xFFFF9600, 0xFFFFC800,
                                               0xFFFFFF00, 0xFFC8FF00, 0xFF00FFFF}));
  const std::vector<Call> dashes = CallsOf("GdipSetPenDashArray");
  ASSERT_EQ(dashes.size(), 1u);
  // The dash pattern goes to the last pen made, the measure pen. GDI+ counts dash lengths in pen
  // widths, so at width 2.0 the pattern is 2 units drawn and 8 left blank.
  EXPECT_EQ(dashes[0].object, pens.back().created);
  EXPECT_EQ(dashes[0].numbers, (std::vector<float>{1.0f, 4.0f}));
  // The band pens take "Thickness" 4.0 in the first frame; nothing else is re-widthed.
  const std::vector<Call> widths = CallsOf("GdipSetPenWidth");
  // Five calls for three frames: the width is set when "Thickness" differs from what the pens
  // have, not on each frame.
  ASSERT_EQ(widths.size(), 5u);
  for (size_t band = 0; band < 5; ++band) {
    // Pen 0 is the scope pen, so band 0 is found at index 1.
    EXPECT_EQ(widths[band].object, pens[band + 1].created);
    EXPECT_EQ(widths[band].numbers[0], 4.0f);
  }
  // Fonts from the first frame only: Tahoma, regular, in points.
  const std::vector<Call> fonts = CallsOf("GdipCreateFont");
  ASSERT_EQ(fonts.size(), 2u);
  // The range font comes first with its 14.0. The label font is 6.0, the preset, because its
  // parameter was set after the first frame.
  EXPECT_EQ(NumbersOf(fonts, 0), (std::vector<float>{14.0f, 6.0f}));
  for (const Call& font : fonts)
    EXPECT_EQ(font.integers, (std::vector<int64_t>{0, Gdiplus::UnitPoint}));
  for (const Call& family : CallsOf("GdipCreateFontFamilyFromName")) {
    EXPECT_EQ(family.text, u"Tahoma");
    EXPECT_EQ(family.status, Gdiplus::Ok);
  }
  const std::vector<Call> formats = CallsOf("GdipCreateStringFormat");
  ASSERT_EQ(formats.size(), 1u);
  EXPECT_EQ(formats[0].integers, (std::vector<int64_t>{0, 0}));
  for (const Call& label : CallsOf("GdipDrawString")) EXPECT_EQ(label.fontSize, 14.0f);
  // One surface and one transform for three frames of one context and size.
  EXPECT_EQ(CallsOf("GdipCreateFromHDC").size(), 1u);
  EXPECT_EQ(CallsOf("GdipResetWorldTransform").size(), 1u);
  // Clearing belongs to drawing and not to the set-up of the surface, so it happens once per
  // frame.
  EXPECT_EQ(CallsOf("GdipGraphicsClear").size(), 3u);
  for (const char* setting : {"GdipSetSmoothingMode", "GdipSetTextRenderingHint"})
    for (const Call& call : CallsOf(setting)) EXPECT_EQ(call.integers[0], 4);
}

// A font's family is needed only to make it: a family found by name is
// deleted right after its font is made; the generic family, which stands in
// when the name is not found, belongs to GDI+ and is never deleted.
TEST_F(DisplayCalls, FontFamiliesLiveOnlyWhileTheirFontIsMade) {
  struct Case {
    const char* name;
    bool nameFound;
    const char* familyMaker;
  };
  const Case cases[] = {
      {"Tahoma found", true, "GdipCreateFontFamilyFromName"},
      {"Tahoma not found", false, "GdipGetGenericFontFamilySansSerif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fonts are made once per display, so each case needs one that has not drawn yet.
    display = std::make_unique<ScopeDisplay>();
    if (!c.nameFound)
      gdiplus_layer::Refuse("GdipCreateFontFamilyFromName", Gdiplus::FontFamilyNotFound);
    gdiplus_layer::Clear();
    Frame(13);
    // Releasing before the log is read puts the deletions into the same list as the creations, so
    // both can be checked below.
    display->ReleaseResources();
    display.reset();
    // Ends the refusal, which is set in the layer and not in the display, before the next case or
    // test makes fonts.
    gdiplus_layer::Refuse("GdipCreateFontFamilyFromName", Gdiplus::Ok);

    const std::vector<Call>& calls = gdiplus_layer::Calls();
    size_t fonts = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].function != "GdipCreateFont") continue;
      ++fonts;
      // Guards the look back at index i - 1.
      ASSERT_GE(i, 1u);
      // The maker must come directly before the font. When the name is refused, the failed lookup
      // is noted first and the generic family's call follows it, so the neighbour is the call that
      // supplied the family.
      EXPECT_EQ(calls[i - 1].function, c.familyMaker);
      EXPECT_EQ(calls[i].object, calls[i - 1].created) << "the font is made of that family";
      EXPECT_EQ(calls[i].status, Gdiplus::Ok);
      if (c.nameFound) {
        ASSERT_LT(i + 1, calls.size());
        EXPECT_EQ(calls[i + 1].function, "GdipDeleteFontFamily");
        EXPECT_EQ(calls[i + 1].object, calls[i - 1].created);
      }
    }
    // Keeps the loop honest: if no font were made, none of the checks inside it would run.
    EXPECT_EQ(fonts, 2u);
    EXPECT_EQ(CallsOf("GdipDeleteFontFamily").size(), c.nameFound ? 2u : 0u);
    EXPECT_EQ(CallsOf("GdipDeleteFont").size(), 2u);
    // Labels are drawn with both fonts all the same.
    EXPECT_FALSE(CallsOf("GdipDrawString").empty());
  }
}

TEST_F(DisplayCalls, PenWidthsFollowTheParameters) {
  // "Thickness" is left alone here, so the rings' width of 3.0 can come from "BckThickness" alone.
  parameters.SetNumber(sim::DrawingParameterId::kBckThickness, 3.0);
  Frame(13);
  for (const Call& ring : CallsOf("GdipDrawEllipse")) EXPECT_EQ(ring.penWidth, 3.0f);
  // A later "Thickness" re-widths the five band pens only; the rings follow
  // "BckThickness". Unusable widths reach GDI+ as drawable ones.
  struct Case {
    double thickness, bckThickness;
    float bandWidth, scopeWidth;
  };
  // NaN and a negative width both become 0, and 1e300 is held at 4096. The cases run on one
  // display, so each must differ from the one before in both values; an unchanged width would
  // cause no call and break the count of six.
  for (const Case& c : {Case{5.0, 1.5, 5.0f, 1.5f}, Case{std::nan(""), -2.0, 0.0f, 0.0f},
                        Case{1e300, 1e300, 4096.0f, 4096.0f}}) {
    SCOPED_TRACE(std::to_string(c.thickness) + ", " + std::to_string(c.bckThickness));
    gdiplus_layer::Clear();
    parameters.SetNumber(sim::DrawingParameterId::kThickness, c.thickness);
    parameters.SetNumber(sim::DrawingParameterId::kBckThickness, c.bckThickness);
    Frame(13);
    const std::vector<Call> widths = CallsOf("GdipSetPenWidth");
    // The band pens come first and the scope pen last, an order the indexes below rely on.
    ASSERT_EQ(widths.size(), 6u);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(widths[i].numbers[0], c.bandWidth);
      // The layer notes the pen's colour with the call, which shows that no band width landed on
      // the grey scope pen.
      EXPECT_NE(widths[i].color, kGrey);
    }
    EXPECT_EQ(widths[5].numbers[0], c.scopeWidth);
    EXPECT_EQ(widths[5].color, kGrey);
    for (const Call& ring : CallsOf("GdipDrawEllipse")) EXPECT_EQ(ring.penWidth, c.scopeWidth);
  }
}

TEST_F(DisplayCalls, PresetsStandWithoutAParametersObject) {
  // Passes null for the parameters, so what the frame shows comes from the display's own initial
  // values.
  Frame(13, 1252, 1104, false);
  EXPECT_TRUE(display->rangeRings);
  EXPECT_FALSE(display->sweep);
  EXPECT_EQ(display->labelPosition, 1);
  EXPECT_EQ(NumbersOf(CallsOf("GdipCreateFont"), 0), (std::vector<float>{10.0f, 6.0f}));
  // The pens are made at the preset width of 2.0, so with no parameter to differ from it there is
  // nothing to set.
  EXPECT_TRUE(CallsOf("GdipSetPenWidth").empty());
  // Step 13 has a range of 20 nautical miles with rings at 5, 10, 15 and 20.
  EXPECT_EQ(CallsOf("GdipDrawEllipse").size(), 4u);
  EXPECT_EQ(CallsOf("GdipDrawLine").size(), 12u);  // spokes, no sweep
  for (const Call& line : CallsOf("GdipDrawLine")) EXPECT_EQ(line.penWidth, 2.0f);
}

TEST_F(DisplayCalls, RangeRingsOffLeavesOnlyTheSweep) {
  parameters.SetBool(sim::DrawingParameterId::kRangeRings, false);
  parameters.SetBool(sim::DrawingParameterId::kSweep, true);
  Frame(13);
  EXPECT_TRUE(CallsOf("GdipDrawEllipse").empty());
  EXPECT_TRUE(CallsOf("GdipDrawString").empty());
  // The twelve spokes are governed by the ring setting too; were they still drawn, there would be
  // 13 lines.
  EXPECT_EQ(CallsOf("GdipDrawLine").size(), 1u);
}

TEST_F(DisplayCalls, SurfaceAndTransformAreRebuiltOnlyForWhatChanged) {
  Frame(13);
  gdiplus_layer::Clear();
  Frame(13, 626, 552);  // new size: new transform on the same surface
  EXPECT_TRUE(CallsOf("GdipCreateFromHDC").empty());
  EXPECT_EQ(CallsOf("GdipResetWorldTransform").size(), 1u);
  gdiplus_layer::Clear();
  display->DrawFrame(otherCanvas.DeviceContext(), 626, 552, Parameters());  // new context
  // A GDI+ graphics object is tied to the device context it was made from, so a new context means
  // deleting the old object and making another.
  EXPECT_EQ(CallsOf("GdipDeleteGraphics").size(), 1u);
  EXPECT_EQ(CallsOf("GdipCreateFromHDC").size(), 1u);
  // The size is the same as in the frame before, yet the transform is set again, because it is
  // held by the graphics object that was just replaced.
  EXPECT_EQ(CallsOf("GdipResetWorldTransform").size(), 1u);
  // Pens do not depend on a surface and outlive the change.
  EXPECT_TRUE(CallsOf("GdipCreatePen2").empty());
}

TEST_F(DisplayCalls, FramesWithoutAContextOrAreaTouchNothing) {
  Frame(13);
  gdiplus_layer::Clear();
  // Clearing the list of reads lets the test see that a rejected frame returns before it asks for
  // a single parameter.
  parameters.ClearReads();
  display->DrawFrame(nullptr, 1252, 1104, Parameters());
  // A zero and a negative value for each side in turn, with the other side valid, so that each
  // check has to work by itself.
  for (const auto& size :
       {std::pair<int32_t, int32_t>{0, 1104}, {1252, 0}, {-1252, 1104}, {1252, -1}})
    Frame(13, size.first, size.second);
  EXPECT_TRUE(gdiplus_layer::Calls().empty());
  EXPECT_TRUE(parameters.Reads().empty());
  // The next frame of a proper size draws the whole scope on the old surface.
  Frame(13, 1252, 1104);
  // The rejected sizes and the null context must not be remembered as the last ones used. If they
  // were, this frame would look like a change and rebuild the surface or the transform.
  EXPECT_TRUE(CallsOf("GdipCreateFromHDC").empty());
  EXPECT_TRUE(CallsOf("GdipResetWorldTransform").empty());
  EXPECT_EQ(CallsOf("GdipDrawEllipse").size(), 4u);
}

TEST_F(DisplayCalls, ReleaseDeletesWhatWasMadeAndNothingElse) {
  // A display that never drew holds no GDI+ objects, so its release must make no call at all, not
  // even a deletion of null.
  display->ReleaseResources();
  EXPECT_TRUE(gdiplus_layer::Calls().empty());
  display.reset();

  display = std::make_unique<ScopeDisplay>();
  Frame(13);
  // Drops the calls of the frame, so the counts below cover the release alone.
  gdiplus_layer::Clear();
  display->ReleaseResources();
  EXPECT_EQ(CallsOf("GdipDeleteGraphics").size(), 1u);
  // One scope pen, five band pens and one measure pen; the eight brushes and two fonts below
  // likewise match what a first frame creates.
  EXPECT_EQ(CallsOf("GdipDeletePen").size(), 7u);
  EXPECT_EQ(CallsOf("GdipDeleteBrush").size(), 8u);
  EXPECT_EQ(CallsOf("GdipDeleteFont").size(), 2u);
  EXPECT_EQ(CallsOf("GdipDeleteStringFormat").size(), 1u);
  display.reset();
}

}  // namespace
