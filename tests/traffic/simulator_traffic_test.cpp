// The simulator's traffic: binding to the host's service, pacing of the
// queries, and what each mode puts into the records.
//
// Sections: binding and pacing of the queries; what the limited and the full
// mode read; numbers and callsigns out of measure; the limit of 300 aircraft
// and an empty answer.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "traffic_fixture.h"

namespace {

using Calls = std::vector<std::string>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(TrafficTest, BindingResolvesTheVariablesAndUnitsInOrder) {
  RegisterService();
  auto list = MakeList();
  EXPECT_EQ(registered.queried, std::vector<std::string>{"ITrafficInfo"});
  EXPECT_EQ(registered.references, 1u);  // neither added nor released
  EXPECT_EQ(service.calls, (Calls{
                               "VariableId PLANE LATITUDE",
                               "VariableId PLANE LONGITUDE",
                               "VariableId PLANE ALTITUDE",
                               "VariableId INDICATED ALTITUDE",
                               "VariableId VELOCITY WORLD Y",
                               "VariableId PLANE ALT ABOVE GROUND",
                               "VariableId GROUND VELOCITY",
                               "VariableId PLANE HEADING DEGREES TRUE",
                               "VariableId PLANE HEADING DEGREES MAGNETIC",
                               "VariableId ATC ID",
                               "UnitId DEGREES",
                               "UnitId FEET",
                               "UnitId FEET PER MINUTE",
                               "UnitId KNOTS",
                           }));
}

TEST_F(TrafficTest, WithoutAServiceNothingIsEverQueried) {
  for (bool registeredButSilent : {false, true}) {
    SCOPED_TRACE(registeredButSilent ? "interface null" : "nothing registered");
    if (registeredButSilent) {
      registered.answersService = false;
      RegisterService();
    }
    service.objects = {1, 2, 3};
    auto list = MakeList();
    host.SetToken(604, 10.0);
    list->SetRange(14.0f);
    list->Refresh();
    EXPECT_EQ(list->SimulatorCount(), 0u);
    EXPECT_EQ(list->TotalCount(), 0u);
    EXPECT_EQ(list->LimitedMode(), 0);
    EXPECT_EQ(list->FirstTargetSlot(), 1);
    EXPECT_TRUE(service.calls.empty());
  }
}

TEST_F(TrafficTest, RangeIsAskedInMetresAndAChangeQueriesAtOnce) {
  RegisterService();
  service.objects = {5};
  auto list = MakeList();
  const struct {
    float radiusNm;
    bool queries;
    double metres;
  } steps[] = {
      {14.0f, true, 25928.0},  // the first always queries
      {14.0f, false, 0.0},
      {0.7f, true, static_cast<double>(0.7f) * 1852.0},
      {700.0f, true, 1296400.0},
      {std::numeric_limits<float>::quiet_NaN(), true, kNaN},
      {std::numeric_limits<float>::quiet_NaN(), true, kNaN},  // NaN never equals
      {3e38f, true, static_cast<double>(3e38f) * 1852.0},
      {std::numeric_limits<float>::infinity(), true, std::numeric_limits<double>::infinity()},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.radiusNm);
    service.radii.clear();
    service.maxCounts.clear();
    list->SetRange(step.radiusNm);
    if (!step.queries) {
      EXPECT_TRUE(service.radii.empty());
      continue;
    }
    ASSERT_EQ(service.radii.size(), 1u);
    if (std::isnan(step.metres)) {
      EXPECT_TRUE(std::isnan(service.radii[0]));
    } else {
      EXPECT_EQ(service.radii[0], step.metres);
    }
    EXPECT_EQ(service.maxCounts[0], 300u);
    EXPECT_EQ(list->SimulatorCount(), 1u);
  }
}

TEST_F(TrafficTest, TimedQueriesRunOnlyWhenTheClockMovesOnByMoreThanOne) {
  RegisterService();
  service.objects = {5};
  auto list = MakeList();
  list->SetRange(14.0f);
  const struct {
    double clock;
    float range;  // 0: leave the range alone
    int queries;
  } steps[] = {
      {0.5, 0, 0},      {1.0, 0, 0},   // 1.0 above the start is not more
      {1.5, 0, 1},      {2.5, 0, 0},   // exactly 1.0 above the last
      {2.75, 0, 1},     {0.25, 0, 0},  // the clock went back
      {0.25, 20.0f, 1},                // a new range queries anyway
      {3.75, 0, 0},                    // ...and left the time at 2.75
      {3.875, 0, 1},    {kNaN, 0, 0}, {std::numeric_limits<double>::infinity(), 0, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.clock);
    service.radii.clear();
    host.SetToken(604, step.clock);
    if (step.range != 0) list->SetRange(step.range);
    list->Refresh();
    EXPECT_EQ(static_cast<int>(service.radii.size()), step.queries);
  }
}

TEST_F(TrafficTest, TheTimedQueryIsSharedByAllLists) {
  RegisterService();
  service.objects = {5};
  auto first = MakeList();
  auto second = MakeList();
  first->SetRange(14.0f);
  second->SetRange(14.0f);
  service.radii.clear();
  host.SetToken(604, 2.0);
  first->Refresh();
  second->Refresh();
  EXPECT_EQ(service.radii.size(), 1u);
  host.SetToken(604, 3.5);
  second->Refresh();
  first->Refresh();
  EXPECT_EQ(service.radii.size(), 2u);
}

TEST_F(TrafficTest, LimitedModeReadsAltitudeTrueHeadingAndName) {
  RegisterService();
  service.mode = 1;
  service.objects = {7};
  service.numbers = {
      {{7, "PLANE LATITUDE"}, 47.5},
      {{7, "PLANE LONGITUDE"}, -122.25},
      {{7, "PLANE ALTITUDE"}, 2500.9},
      {{7, "PLANE HEADING DEGREES TRUE"}, 271.5},
      {{7, "PLANE HEADING DEGREES MAGNETIC"}, 250.0},
      {{7, "GROUND VELOCITY"}, 333.0},
      {{7, "VELOCITY WORLD Y"}, 999.0},
  };
  service.names = {{7, "Cessna 172 Skyhawk N"}};  // 20 characters
  auto list = MakeList();
  service.calls.clear();
  list->SetRange(14.0f);

  EXPECT_EQ(service.calls, (Calls{
                               "ObjectsInRadius",
                               "NumberVariable 7 PLANE LATITUDE DEGREES 0",
                               "NumberVariable 7 PLANE LONGITUDE DEGREES 0",
                               "Mode",
                               "NumberVariable 7 PLANE ALTITUDE FEET 0",
                               "NumberVariable 7 PLANE HEADING DEGREES TRUE DEGREES 0",
                               "ObjectName 7",
                           }));
  const TrafficRecord& record = *list->RecordAt(0);
  EXPECT_EQ(record.Latitude(), 47.5);
  EXPECT_EQ(record.Longitude(), -122.25);
  EXPECT_EQ(record.Altitude(), 2500.9);
  EXPECT_EQ(record.DisplayAltitude(), 2500);
  EXPECT_EQ(record.VerticalSpeed(), 0.0);
  EXPECT_EQ(record.GroundSpeed(), 200.0);
  EXPECT_EQ(record.Heading(), 271.5);
  EXPECT_STREQ(record.Callsign(), "Cessna 172 Skyh");
  EXPECT_EQ(record.SourceKind(), 0);
  EXPECT_EQ(list->FirstTargetSlot(), 0);
}

TEST_F(TrafficTest, FullModeReadsMagneticHeadingHeightAboveGroundAndAtcId) {
  RegisterService();
  service.objects = {9};
  service.numbers = {
      {{9, "PLANE LATITUDE"}, -33.9},
      {{9, "PLANE LONGITUDE"}, 151.2},
      {{9, "PLANE ALTITUDE"}, 111.0},
      {{9, "INDICATED ALTITUDE"}, 3500.5},
      {{9, "VELOCITY WORLD Y"}, -512.7},
      {{9, "PLANE ALT ABOVE GROUND"}, -0.4},
      {{9, "PLANE HEADING DEGREES MAGNETIC"}, 12.5},
      {{9, "PLANE HEADING DEGREES TRUE"}, 24.0},
      {{9, "GROUND VELOCITY"}, 250.25},
  };
  service.texts = {{9, std::string("QFA12\0junk", 10)}};
  auto list = MakeList();
  service.calls.clear();
  list->SetRange(14.0f);

  EXPECT_EQ(service.calls, (Calls{
                               "ObjectsInRadius",
                               "NumberVariable 9 PLANE LATITUDE DEGREES 0",
                               "NumberVariable 9 PLANE LONGITUDE DEGREES 0",
                               "Mode",
                               "NumberVariable 9 PLANE HEADING DEGREES MAGNETIC DEGREES 0",
                               "NumberVariable 9 INDICATED ALTITUDE FEET 0",
                               "NumberVariable 9 VELOCITY WORLD Y FEET PER MINUTE 0",
                               "NumberVariable 9 PLANE ALT ABOVE GROUND FEET 0",
                               "NumberVariable 9 GROUND VELOCITY KNOTS 0",
                               "TextVariable 9 ATC ID 16 0",
                           }));
  const TrafficRecord& record = *list->RecordAt(0);
  EXPECT_EQ(record.Latitude(), -33.9);
  EXPECT_EQ(record.Longitude(), 151.2);
  EXPECT_EQ(record.Altitude(), 3500.5);
  EXPECT_EQ(record.DisplayAltitude(), 0);
  EXPECT_EQ(record.VerticalSpeed(), -512.0);
  EXPECT_EQ(record.GroundSpeed(), 250.25);
  EXPECT_EQ(record.Heading(), 12.5);
  EXPECT_STREQ(record.Callsign(), "QFA12");
  EXPECT_EQ(record.SourceKind(), 0);
  EXPECT_EQ(list->FirstTargetSlot(), 1);
}

TEST_F(TrafficTest, ServiceNumbersBecomeIntegersWithoutOverflow) {
  RegisterService();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int32_t expected;
  } cases[] = {
      {2500.9, 2500},
      {-0.4, 0},
      {-512.7, -512},
      {kNaN, 0},
      {1e12, INT32_MAX},
      {-1e12, INT32_MIN},
      {inf, INT32_MAX},
      {-inf, INT32_MIN},
      {2147483647.9, INT32_MAX},
      {-2147483648.9, INT32_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    for (int32_t mode : {0, 1}) {
      service.mode = mode;
      service.objects = {4};
      service.numbers = {{{4, "PLANE ALT ABOVE GROUND"}, c.value},
                         {{4, "VELOCITY WORLD Y"}, c.value},
                         {{4, "PLANE ALTITUDE"}, c.value}};
      auto list = MakeList();
      list->SetRange(14.0f);
      const TrafficRecord& record = *list->RecordAt(0);
      EXPECT_EQ(record.DisplayAltitude(), c.expected);
      EXPECT_EQ(record.VerticalSpeed(), mode == 0 ? static_cast<double>(c.expected) : 0.0);
    }
  }
}

TEST_F(TrafficTest, CallsignsFromTheServiceAreBoundedAndTerminated) {
  RegisterService();
  const char twentyCharacters[] = "ABCDEFGHIJKLMNOPQRST";
  const struct {
    int32_t mode;
    const char* name;                  // operation 16
    std::optional<std::string> atcId;  // operation 13; none: left unwritten
    const char* expected;
  } cases[] = {
      {1, "N172SP", std::nullopt, "N172SP"},
      {1, twentyCharacters, std::nullopt, "ABCDEFGHIJKLMNO"},
      {1, nullptr, std::nullopt, ""},
      {1, "", std::nullopt, ""},
      {0, nullptr, std::string("DLH400"), "DLH400"},
      {0, nullptr, std::string("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMNO"},  // all 16 bytes
      {0, nullptr, std::string(40, 'W'), "WWWWWWWWWWWWWWW"},
      {0, nullptr, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    service.mode = c.mode;
    // The first aircraft has a name of its own, which must not leak into
    // the second's buffer.
    service.objects = {1, 2};
    service.names = {{1, "FIRSTAIRCRAFT"}};
    service.texts = {{1, "FIRSTAIRCRAFT"}};
    if (c.name != nullptr) service.names[2] = c.name;
    if (c.atcId) service.texts[2] = *c.atcId;
    auto list = MakeList();
    list->SetRange(14.0f);
    EXPECT_STREQ(list->RecordAt(0)->Callsign(), "FIRSTAIRCRAFT");
    EXPECT_STREQ(list->RecordAt(1)->Callsign(), c.expected);
  }
}

TEST_F(TrafficTest, AnswersAreCutToThreeHundredAircraft) {
  RegisterService();
  const struct {
    size_t objects;
    std::optional<uint32_t> answer;
    uint32_t simulatorCount;
  } cases[] = {
      {300, std::nullopt, 300}, {300, 301, 300},        {300, 5000, 300},
      {300, UINT32_MAX, 300},   {12, std::nullopt, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer ? *c.answer : c.objects);
    service.objects.clear();
    for (uint32_t id = 0; id < c.objects; ++id) service.objects.push_back(1000 + id);
    service.answer = c.answer;
    service.calls.clear();
    auto list = MakeList();
    list->SetRange(14.0f);
    list->Refresh();
    EXPECT_EQ(list->SimulatorCount(), c.simulatorCount);
    EXPECT_EQ(list->TotalCount(), c.simulatorCount);
    EXPECT_EQ(service.CallsStartingWith("Mode"), static_cast<int>(c.simulatorCount));
    // Each slot holds the aircraft of its place in the answer.
    EXPECT_EQ(
        service.CallsStartingWith("TextVariable " + std::to_string(1000 + c.simulatorCount - 1)),
        1);
  }
}

TEST_F(TrafficTest, AnAnswerOfNoAircraftEmptiesTheSimulatorSlots) {
  RegisterService();
  service.objects = {1, 2, 3};
  auto list = MakeList();
  list->SetRange(14.0f);
  list->Refresh();
  EXPECT_EQ(list->TotalCount(), 3u);

  service.objects.clear();
  service.calls.clear();
  list->SetRange(20.0f);
  list->Refresh();
  EXPECT_EQ(list->SimulatorCount(), 0u);
  EXPECT_EQ(list->TotalCount(), 0u);
  EXPECT_EQ(service.CallsStartingWith("NumberVariable"), 0);
}

TEST_F(TrafficTest, LimitedModeIsAskedAnewOnEachCall) {
  RegisterService();
  auto list = MakeList();
  const struct {
    int32_t mode;
    int32_t firstSlot;
  } cases[] = {{0, 1}, {1, 0}, {-3, 0}, {0, 1}};
  for (const auto& c : cases) {
    service.mode = c.mode;
    EXPECT_EQ(list->LimitedMode(), c.mode);
    EXPECT_EQ(list->FirstTargetSlot(), c.firstSlot);
  }
}

}  // namespace
