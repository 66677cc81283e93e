// Loads the built module file into the simulated host and walks its life as
// the simulator does: registration, the creation chain, properties, frames,
// release in the host's order, shut-down and a second load.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "host/simulated_host.h"
#include "module_under_test.h"
#include "render/frame_canvas.h"
#include "render/pixel_probe.h"

namespace {

class LoadedModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host.Load(testing_support::ModuleUnderTest(), error)) << error;
  }
  int CallsOf(const std::string& service) {
    int count = 0;
    for (const auto& call : host.Panel().Calls()) count += call.service == service ? 1 : 0;
    return count;
  }
  sim::SimulatedHost host;
};

TEST_F(LoadedModuleTest, RegistersItsPanelCallbackOnLoadAndRemovesItOnShutdown) {
  EXPECT_EQ(CallsOf("RegisterCallback"), 1);
  sim::PanelCallbackHandle panel = host.PanelCallback();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel.QueryByName("velmara"), panel.Raw());
  EXPECT_EQ(panel.QueryByName("VELMARAS"), nullptr);
  EXPECT_EQ(panel.AnswerOne(), 1u);

  host.Unload();
  EXPECT_EQ(host.Panel().Registered("VELMARA"), nullptr);

  std::string error;
  ASSERT_TRUE(host.Load(testing_support::ModuleUnderTest(), error)) << error;
  EXPECT_NE(host.Panel().Registered("VELMARA"), nullptr);
}

TEST_F(LoadedModuleTest, TranslatesPropertyKeywordsThroughItsSlots) {
  sim::PanelCallbackHandle panel = host.PanelCallback();
  ASSERT_TRUE(panel);
  int32_t id = -1;
  ASSERT_TRUE(panel.KeywordToProperty("STRINGVAL", &id));
  std::array<char, 32> buffer{};
  char* keyword = buffer.data();  // the host's buffer, which the module fills
  ASSERT_TRUE(panel.PropertyToKeyword(id, &keyword));
  EXPECT_STREQ(buffer.data(), "stringval");
  EXPECT_FALSE(panel.KeywordToProperty("nothing", &id));
}

TEST_F(LoadedModuleTest, CreatesTheElementAndDeclaresItsEightParameters) {
  std::string error;
  ASSERT_TRUE(host.CreateElement(error)) << error;
  const auto& expected = sim::kScopeParameters;
  const auto& declared = host.Creation().Declared();
  ASSERT_EQ(declared.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(declared[i].name, expected[i].name);
    EXPECT_EQ(declared[i].id, static_cast<int32_t>(i));
    EXPECT_EQ(declared[i].typeCode, expected[i].typeCode) << expected[i].name;
  }
}

TEST_F(LoadedModuleTest, GaugePropertiesKeepTheirValuesAcrossTheBoundary) {
  std::string error;
  ASSERT_TRUE(host.CreateElement(error)) << error;
  sim::GaugeCallbackHandle& gauge = host.Gauge();
  int32_t textId = -1;
  ASSERT_TRUE(host.PanelCallback().KeywordToProperty("stringval", &textId));

  const char* text = nullptr;
  ASSERT_TRUE(gauge.GetTextProperty(textId, &text));
  EXPECT_STREQ(text, "hello world!");

  // A text with no terminator anywhere near: only its first 100 characters count.
  std::array<char, 160> unterminated;
  unterminated.fill('x');
  ASSERT_TRUE(gauge.SetTextProperty(textId, unterminated.data()));
  ASSERT_TRUE(gauge.GetTextProperty(textId, &text));
  EXPECT_EQ(std::strlen(text), 100u);
}

TEST_F(LoadedModuleTest, ElementsSurviveTheHostReleasingTheAircraftFirst) {
  sim::AircraftCallbackHandle aircraft = host.PanelCallback().CreateAircraftCallback();
  ASSERT_TRUE(aircraft);
  sim::GaugeCallbackHandle gauge = aircraft.CreateGaugeCallback();
  ASSERT_TRUE(gauge);
  sim::HostCreationParameters creation;
  sim::DrawableHandle drawable = gauge.CreateDrawable(0, &creation);
  ASSERT_TRUE(drawable);

  EXPECT_EQ(aircraft.Release(), 2u);  // the gauge and the element still hold it
  EXPECT_TRUE(drawable.Draw(nullptr, 100, 100, nullptr));
  EXPECT_EQ(gauge.Release(), 0u);
  EXPECT_TRUE(drawable.Draw(nullptr, 100, 100, nullptr));
  EXPECT_EQ(drawable.Release(), 0u);
}

// A panel's gauges: each a gauge callback of the aircraft's one aircraft
// callback and a drawable with parameters of its own, drawn into its own
// canvas at its own size; only the panel callback the aircraft came from
// makes them.
TEST_F(LoadedModuleTest, EachGaugeOfTheAircraftHasAnElementOfItsOwn) {
  std::string error;
  EXPECT_EQ(host.AddElement("NOSUCH", error), nullptr);
  EXPECT_EQ(error, "the module registered no callback under \"NOSUCH\"");
  sim::HostElement* large = host.AddElement("VELMARA", error);
  ASSERT_EQ(large, &host.Element()) << error;
  sim::HostElement* small = host.AddElement("VELMARA", error);
  ASSERT_NE(small, nullptr) << error;
  EXPECT_EQ(host.AddElement("NOSUCH", error), nullptr);
  EXPECT_NE(small->Gauge().Raw(), large->Gauge().Raw());
  EXPECT_NE(small->Drawable().Raw(), large->Drawable().Raw());
  EXPECT_EQ(small->Creation().Declared().size(), sim::kScopeParameters.size());

  // Rings on in the small element only: zoom step 13, the 10 NM ring (276
  // units) at 45 degrees, half a pixel a unit in the large one and a quarter
  // in the small.
  host.Panel().SetVariable("ZoomStep0", 13);
  large->Parameters().SetBool(3, false);
  small->Parameters().SetBool(3, true);
  sim::FrameCanvas largeCanvas;
  sim::FrameCanvas smallCanvas;
  ASSERT_TRUE(largeCanvas.Create(626, 552, error)) << error;
  ASSERT_TRUE(smallCanvas.Create(313, 276, error)) << error;
  for (int frame = 0; frame < 2; ++frame) {
    ASSERT_TRUE(large->Draw(largeCanvas.DeviceContext(), 626, 552));
    ASSERT_TRUE(small->Draw(smallCanvas.DeviceContext(), 313, 276));
  }
  const double d = std::sqrt(0.5);
  EXPECT_GE(sim::BrightestNear(smallCanvas, 156.5 + 69 * d, 138 - 69 * d, 2), 64);
  EXPECT_LT(sim::BrightestNear(largeCanvas, 313 + 138 * d, 276 - 138 * d, 2), 32);

  // Released as the simulator does, the drawables first: the module's
  // objects all go (the sanitizer build finds any left), and the next
  // element makes the aircraft callback anew.
  host.ReleaseElement();
  EXPECT_FALSE(host.Aircraft());
  EXPECT_EQ(host.AddElement("VELMARA", error), &host.Element()) << error;
}

}  // namespace
