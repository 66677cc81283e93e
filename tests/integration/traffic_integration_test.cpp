// The built module collecting traffic in the simulated host: what it asks
// of the host's traffic service frame by frame, as the service records it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loaded_scope.h"
#include "render/frame_settings.h"

namespace {

class TrafficThroughTheHost : public testing_support::LoadedScope {
 protected:
  void SetUp() override { OpenWithTraffic(626, 552); }

  void Frame(double zoomStep) {
    sim::FrameSettings settings;
    settings.zoomStep = zoomStep;
    ASSERT_TRUE(sim::RunFrames(host, canvas, settings, 1));
  }
  std::vector<sim::TrafficCall> CallsOf(const std::string& operation) const {
    std::vector<sim::TrafficCall> calls;
    for (const auto& call : world->Service().Calls())
      if (call.operation == operation) calls.push_back(call);
    return calls;
  }
};

TEST_F(TrafficThroughTheHost, BindsTheServiceWhenTheElementIsCreated) {
  const std::vector<std::string> variables{"PLANE LATITUDE",
                                           "PLANE LONGITUDE",
                                           "PLANE ALTITUDE",
                                           "INDICATED ALTITUDE",
                                           "VELOCITY WORLD Y",
                                           "PLANE ALT ABOVE GROUND",
                                           "GROUND VELOCITY",
                                           "PLANE HEADING DEGREES TRUE",
                                           "PLANE HEADING DEGREES MAGNETIC",
                                           "ATC ID"};
  const std::vector<std::string> units{"DEGREES", "FEET", "FEET PER MINUTE", "KNOTS"};
  std::vector<std::string> askedVariables, askedUnits;
  for (const auto& call : CallsOf("VariableId")) askedVariables.push_back(call.text);
  for (const auto& call : CallsOf("UnitId")) askedUnits.push_back(call.text);
  EXPECT_EQ(askedVariables, variables);
  EXPECT_EQ(askedUnits, units);
  EXPECT_TRUE(CallsOf("ObjectsInRadius").empty());
}

TEST_F(TrafficThroughTheHost, AsksWithinOnePointFourTimesTheRangeAndReadsEveryAircraft) {
  Frame(10);  // 5 NM shown, 7 NM collected
  const auto queries = CallsOf("ObjectsInRadius");
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_NEAR(queries[0].radiusMetres, 7.0 * 1852.0, 0.01);
  EXPECT_EQ(queries[0].maxCount, 300u);
  // Full mode: five numbers besides the position and the "ATC ID" text for
  // every aircraft of the answer.
  const auto answered = static_cast<size_t>(queries[0].result);
  EXPECT_EQ(CallsOf("TextVariable").size(), answered);
  EXPECT_EQ(CallsOf("NumberVariable").size(), 7 * answered);
}

TEST_F(TrafficThroughTheHost, QueriesAgainOnlyWhenTheClockMovesOnOrTheRangeChanges) {
  struct Step {
    double advance;  // simulated seconds before the frame
    double zoomStep;
    bool queries;
  } steps[] = {
      {0.0, 13, true},                    // first range
      {0.6, 13, true},                    // the clock has moved on from the start by more than 1
      {0.6, 13, false}, {0.6, 13, true},  // 1.2 seconds after the last timed query
      {0.3, 14, true},                    // a new range queries at once
      {0.3, 14, false},                   // and leaves the time of the last timed query alone
      {0.6, 14, true},
  };
  world->SetTime(0.5);
  size_t before = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.zoomStep);
    world->Advance(step.advance);
    Frame(step.zoomStep);
    const size_t now = CallsOf("ObjectsInRadius").size();
    EXPECT_EQ(now - before, step.queries ? 1u : 0u) << "clock " << world->TokenValue(604);
    before = now;
  }
}

TEST_F(TrafficThroughTheHost, FramesBelowTheFirstZoomStepAskNothing) {
  Frame(5.9);
  world->Advance(5.0);
  Frame(5.9);
  EXPECT_TRUE(CallsOf("ObjectsInRadius").empty());
}

}  // namespace
