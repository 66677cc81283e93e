// Loads the built module file into the simulated host and walks its life as
// the simulator does: registration, the creation chain, properties, frames,
// release in the host's order, shut-down and a second load.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "host/simulated_host.h"
#include "module_under_test.h"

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

}  // namespace
