// The aircraft, gauge and drawable callbacks, reached through their slots.
#include <cstring>
#include <memory>
#include <string>

#include "host/element_objects.h"
#include "module_fixture.h"

namespace {

// Drives the gauge and drawable callbacks through the chain that SetUp builds on the fixture's
// panel callback: panel makes aircraft, aircraft makes gauge, and the tests let the gauge make
// drawables. Release answers the number of references left, which the tests use to see who holds
// whom. TearDown releases the gauge, then the aircraft, and only then lets the base class shut the
// module down. It releases whichever handle still tests true, so a test that releases one of them
// itself must put an empty handle in its place.
class CallbackTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    aircraft = panel.CreateAircraftCallback();
    ASSERT_TRUE(aircraft);
    gauge = aircraft.CreateGaugeCallback();
    ASSERT_TRUE(gauge);
  }
  void TearDown() override {
    if (gauge) gauge.Release();
    if (aircraft) aircraft.Release();
    ModuleTest::TearDown();
  }

  // Copies the text at once, because the pointer leads into the gauge's own storage. A null
  // pointer becomes an empty string, since building a std::string from null is undefined.
  std::string Text() {
    const char* text = nullptr;
    EXPECT_TRUE(gauge.GetTextProperty(1, &text));
    return text != nullptr ? text : "";
  }

  sim::AircraftCallbackHandle aircraft;
  sim::GaugeCallbackHandle gauge;
};

// A written number replaces the count, and updates go on adding one to it: three updates give 3.0,
// then writing 41.5 and updating once gives 42.5.
TEST_F(CallbackTest, GaugeNumberCountsUpdatesUntilTheGaugeWritesOne) {
  double value = -1.0;
  ASSERT_TRUE(gauge.GetNumberProperty(0, &value));
  EXPECT_EQ(value, 0.0);
  for (int i = 0; i < 3; ++i) gauge.Update();
  ASSERT_TRUE(gauge.GetNumberProperty(0, &value));
  EXPECT_EQ(value, 3.0);
  EXPECT_TRUE(gauge.SetNumberProperty(0, 41.5));
  gauge.Update();
  ASSERT_TRUE(gauge.GetNumberProperty(0, &value));
  EXPECT_EQ(value, 42.5);
}

// Id 0 is the number and id 1 the text; each accessor refuses the other's id as well as 2. The
// starting values -1.0 and "unchanged" show that a refused read writes nothing.
TEST_F(CallbackTest, PropertiesAnswerOnlyForTheirOwnId) {
  double number = -1.0;
  const char* text = "unchanged";
  EXPECT_FALSE(gauge.GetNumberProperty(1, &number));
  EXPECT_FALSE(gauge.GetNumberProperty(2, &number));
  EXPECT_FALSE(gauge.GetNumberProperty(0, nullptr));
  EXPECT_EQ(number, -1.0);
  EXPECT_FALSE(gauge.GetTextProperty(0, &text));
  EXPECT_FALSE(gauge.GetTextProperty(2, &text));
  EXPECT_FALSE(gauge.GetTextProperty(1, nullptr));
  EXPECT_STREQ(text, "unchanged");
  EXPECT_FALSE(gauge.SetNumberProperty(1, 5.0));
  EXPECT_FALSE(gauge.SetNumberProperty(2, 5.0));
  EXPECT_FALSE(gauge.SetTextProperty(0, "x"));
  EXPECT_FALSE(gauge.SetTextProperty(2, "x"));
  // The refused writes left both properties at their starting values.
  EXPECT_TRUE(gauge.GetNumberProperty(0, &number));
  EXPECT_EQ(number, 0.0);
  EXPECT_EQ(Text(), "hello world!");
}

// Longer text is cut, not refused: 101 characters still answer true and 100 are held. The
// 150-character case must stay last, because the check after the loop expects its text.
TEST_F(CallbackTest, TextPropertyHoldsAtMostOneHundredCharacters) {
  const std::string longText(150, 'a');
  const struct {
    std::string written;
    std::string held;
  } cases[] = {
      {"abc", "abc"},
      {"", ""},
      {std::string(100, 'b'), std::string(100, 'b')},
      {std::string(101, 'c'), std::string(100, 'c')},
      {longText, longText.substr(0, 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written.size());
    EXPECT_TRUE(gauge.SetTextProperty(1, c.written.c_str()));
    EXPECT_EQ(Text(), c.held);
  }
  // Null is refused and the text held before it stays.
  EXPECT_FALSE(gauge.SetTextProperty(1, nullptr));
  EXPECT_EQ(Text(), longText.substr(0, 100));
}

TEST_F(CallbackTest, TextWithoutTerminatorIsNotReadPastOneHundredCharacters) {
  // Exactly 100 bytes, no zero among them: reading one more would overrun.
  std::unique_ptr<char[]> text(new char[100]);
  std::memset(text.get(), 'z', 100);
  EXPECT_TRUE(gauge.SetTextProperty(1, text.get()));
  EXPECT_EQ(Text(), std::string(100, 'z'));
}

// The pointer stays the same across a write, so text read earlier changes under its holder; a
// caller that needs the old text must copy it.
TEST_F(CallbackTest, TextPropertyIsTheGaugesOwnStorage) {
  const char* first = nullptr;
  ASSERT_TRUE(gauge.GetTextProperty(1, &first));
  gauge.SetTextProperty(1, "changed");
  const char* second = nullptr;
  ASSERT_TRUE(gauge.GetTextProperty(1, &second));
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "changed");
}

// A parameter's id is its place in the declaration order, so "Sweep", the fifth, has id 4. Moving
// an entry would renumber those it passes.
TEST_F(CallbackTest, CreateDrawableDeclaresTheEightParametersInOrder) {
  sim::HostCreationParameters creation;
  sim::DrawableHandle drawable = gauge.CreateDrawable(5, &creation);
  ASSERT_TRUE(drawable);
  const struct {
    const char* name;
    int32_t typeCode;
  } expected[] = {{"Brightness", 3},    {"Thickness", 2},     {"BckThickness", 2},
                  {"RangeRings", 1},    {"Sweep", 1},         {"LabelPosition", 3},
                  {"RangeFontSize", 2}, {"LabelFontSize", 2}};
  // Fatal on a mismatch, because the loop below indexes eight entries.
  ASSERT_EQ(creation.Declared().size(), 8u);
  for (int32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(creation.Declared()[i].name, expected[i].name);
    EXPECT_EQ(creation.Declared()[i].id, i);
    EXPECT_EQ(creation.Declared()[i].typeCode, expected[i].typeCode);
  }
  EXPECT_EQ(drawable.Release(), 0u);
}

TEST_F(CallbackTest, DrawableAnswersEveryOperation) {
  // Creation parameters are optional: with null the drawable is made all the same.
  sim::DrawableHandle drawable = gauge.CreateDrawable(0, nullptr);
  ASSERT_TRUE(drawable);
  EXPECT_EQ(drawable.AnswerOne(), 1u);
  drawable.Update();
  drawable.AcceptNotice(12345);
  EXPECT_FALSE(drawable.RefuseRequest());
  EXPECT_FALSE(drawable.RefuseQuery());
  sim::HostDrawParameters parameters;
  EXPECT_TRUE(drawable.Draw(&parameters, 626, 552, nullptr));
  EXPECT_TRUE(drawable.Draw(nullptr, 0, 0, nullptr));
  EXPECT_TRUE(parameters.Reads().empty()) << "a frame without a device context reads nothing";
  // The creator's reference is the first, so adding one gives 2 and the two releases give 1 and 0.
  EXPECT_EQ(drawable.AddReference(), 2u);
  EXPECT_EQ(drawable.Release(), 1u);
  EXPECT_EQ(drawable.Release(), 0u);
}

TEST_F(CallbackTest, ElementsKeepTheirAircraftAliveWhenItIsReleasedFirst) {
  sim::DrawableHandle drawable = gauge.CreateDrawable(0, nullptr);
  ASSERT_TRUE(drawable);
  // The host drops the aircraft callback first; the gauge and the element
  // still hold it, so drawing goes on through a live display.
  EXPECT_EQ(aircraft.Release(), 2u);
  aircraft = sim::AircraftCallbackHandle();
  EXPECT_TRUE(drawable.Draw(nullptr, 626, 552, nullptr));
  // Zero here shows that the drawable holds the aircraft but not the gauge: it must go on drawing
  // after the gauge is gone.
  EXPECT_EQ(gauge.Release(), 0u);
  gauge = sim::GaugeCallbackHandle();
  EXPECT_TRUE(drawable.Draw(nullptr, 626, 552, nullptr));
  EXPECT_EQ(drawable.Release(), 0u);  // the aircraft callback goes with it
}

}  // namespace
