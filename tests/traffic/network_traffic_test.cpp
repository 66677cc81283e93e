// The network players: finding the client gauge, reading its block, and
// where its players land in the list.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "loaded_network_client.h"
#include "traffic_fixture.h"

namespace {

// The client's block as the client lays it out: 256 records of 7088 bytes.
class PlayerBlock {
 public:
  PlayerBlock() : bytes_(256 * 7088, 0) {}
  void* Data() { return bytes_.data(); }

  struct Player {
    std::string callsign = "";
    int32_t active = 1;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
    float velocityA = 0.0f;
    float velocityB = 0.0f;
    float climb = 0.0f;
    float heading = 0.0f;
  };

  void Set(int index, const Player& player) {
    unsigned char* record = bytes_.data() + static_cast<size_t>(index) * 7088;
    std::memset(record, 0, 200);
    std::memcpy(record, player.callsign.data(), std::min<size_t>(player.callsign.size(), 128));
    Write(record, 128, player.active);
    Write(record, 136, player.latitude);
    Write(record, 144, player.longitude);
    Write(record, 152, player.altitude);
    Write(record, 160, player.velocityA);
    Write(record, 164, player.velocityB);
    Write(record, 168, player.climb);
    Write(record, 180, player.heading);
  }

 private:
  template <typename Field>
  static void Write(unsigned char* record, size_t offset, Field value) {
    std::memcpy(record + offset, &value, sizeof value);
  }
  std::vector<unsigned char> bytes_;
};

class NetworkTrafficTest : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    ASSERT_TRUE(client.Loaded());
    client.Answer(1, block.Data());
  }
  // A list with `aircraft` simulator aircraft from the last query.
  std::unique_ptr<TrafficList> ListWithAircraft(uint32_t aircraft) {
    RegisterService();
    for (uint32_t id = 0; id < aircraft; ++id) service.objects.push_back(id + 1);
    auto list = MakeList();
    list->SetRange(14.0f);
    return list;
  }

  LoadedNetworkClient client;
  PlayerBlock block;
};

TEST_F(TrafficTest, WithoutTheClientThereAreNoNetworkPlayers) {
  RegisterService();
  service.objects = {1, 2, 3};
  auto list = MakeList();
  list->SetRange(14.0f);
  list->Refresh();
  EXPECT_FALSE(list->NetworkClientPresent());
  EXPECT_EQ(list->NetworkCount(), 0u);
  EXPECT_EQ(list->TotalCount(), 3u);
}

TEST_F(NetworkTrafficTest, ActivePlayersFollowTheSimulatorAircraftInBlockOrder) {
  block.Set(0, {"FIRST"});
  block.Set(5, {"SECOND"});
  block.Set(255, {"LAST"});
  block.Set(7, {"GONE", 0});
  auto list = ListWithAircraft(12);
  list->Refresh();
  EXPECT_TRUE(list->NetworkClientPresent());
  EXPECT_EQ(list->SimulatorCount(), 12u);
  EXPECT_EQ(list->NetworkCount(), 3u);
  ASSERT_EQ(list->TotalCount(), 15u);
  const char* expected[] = {"FIRST", "SECOND", "LAST"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(list->RecordAt(12 + i)->Callsign(), expected[i]);
    EXPECT_EQ(list->RecordAt(12 + i)->SourceKind(), 1);
  }
  EXPECT_EQ(list->RecordAt(11)->SourceKind(), 0);
}

TEST_F(NetworkTrafficTest, AFullTableHoldsThreeHundredAircraftAndAllPlayers) {
  for (int i = 0; i < 256; ++i) block.Set(i, {"P" + std::to_string(i)});
  // The service answers more than it was asked for: the players keep their slots.
  service.answer = 1000;
  auto list = ListWithAircraft(300);
  list->Refresh();
  ASSERT_EQ(list->TotalCount(), 556u);
  EXPECT_EQ(list->RecordAt(299)->SourceKind(), 0);
  EXPECT_STREQ(list->RecordAt(300)->Callsign(), "P0");
  EXPECT_STREQ(list->RecordAt(555)->Callsign(), "P255");
  EXPECT_EQ(list->RecordAt(555)->SourceKind(), 1);
}

TEST_F(NetworkTrafficTest, WithoutAServiceAPlayerTakesSlotZeroWhichIsNotShown) {
  block.Set(3, {"ALONE"});
  auto list = MakeList();
  list->SetRange(14.0f);
  list->Refresh();
  ASSERT_EQ(list->TotalCount(), 1u);
  EXPECT_STREQ(list->RecordAt(0)->Callsign(), "ALONE");
  EXPECT_EQ(list->FirstTargetSlot(), 1);
}

TEST_F(NetworkTrafficTest, PlayerFieldsAreConverted) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    PlayerBlock::Player player;
    double latitude, longitude, altitude;
    int32_t displayAltitude;
    double groundSpeed, verticalSpeed, heading;
  } cases[] = {
      {{"A", 1, 10001750.0, 70368744177664.0, 1000.9, 300.0f, 400.0f, 10.5f, 123.5f},
       90.0,
       90.0,
       3283.75272,
       3280,
       269.97840172786175,
       630.0,
       123.5},
      {{"B", -7, -5000875.0, -140737488355328.0, -0.5, -3.0f, 4.0f, -2.25f, 359.75f},
       -45.0,
       -180.0,
       -1.6404,
       0,
       5.0 * 0.5399568034557235,
       -135.0,
       359.75},
      {{"C", 1, 0.0, 0.0, nan, 0.0f, 0.0f, 0.0f, 0.0f}, 0.0, 0.0, nan, 0, 0.0, 0.0, 0.0},
      {{"D", 1, 0.0, 0.0, 1e300, 0.0f, 0.0f, 0.0f, 0.0f},
       0.0,
       0.0,
       3.2808e300,
       INT32_MAX,
       0.0,
       0.0,
       0.0},
      {{"E", 1, 0.0, 0.0, -1e300, 0.0f, 0.0f, 0.0f, 0.0f},
       0.0,
       0.0,
       -3.2808e300,
       INT32_MIN,
       0.0,
       0.0,
       0.0},
  };
  auto list = ListWithAircraft(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.player.callsign);
    block.Set(9, c.player);
    list->Refresh();
    ASSERT_EQ(list->NetworkCount(), 1u);
    const TrafficRecord& record = *list->RecordAt(2);
    EXPECT_DOUBLE_EQ(record.Latitude(), c.latitude);
    EXPECT_DOUBLE_EQ(record.Longitude(), c.longitude);
    if (std::isnan(c.altitude)) {
      EXPECT_TRUE(std::isnan(record.Altitude()));
    } else {
      EXPECT_DOUBLE_EQ(record.Altitude(), c.altitude);
    }
    EXPECT_EQ(record.DisplayAltitude(), c.displayAltitude);
    EXPECT_DOUBLE_EQ(record.GroundSpeed(), c.groundSpeed);
    EXPECT_EQ(record.VerticalSpeed(), c.verticalSpeed);
    EXPECT_EQ(record.Heading(), c.heading);
    EXPECT_STREQ(record.Callsign(), c.player.callsign.c_str());
  }
}

TEST_F(NetworkTrafficTest, APlayerCallsignIsCutToFortyNineCharacters) {
  // 128 bytes without a terminator, up to the active field.
  block.Set(0, {std::string(128, 'Z')});
  auto list = ListWithAircraft(0);
  list->Refresh();
  ASSERT_EQ(list->TotalCount(), 1u);
  EXPECT_EQ(std::string(list->RecordAt(0)->Callsign()), std::string(49, 'Z'));
}

TEST_F(NetworkTrafficTest, OnlyAnAnswerOfOneWithABlockGivesPlayers) {
  block.Set(0, {"ONE"});
  block.Set(1, {"TWO"});
  auto list = ListWithAircraft(4);
  const struct {
    int32_t answer;
    bool withBlock;
    uint32_t players;
  } frames[] = {
      {1, true, 2},
      {0, true, 0},
      {2, true, 0},
      {-1, true, 0},
      {1, true, 2},
      // The client answers 1 but writes no address: the one of the earlier
      // frame is not used again.
      {1, false, 0},
  };
  for (const auto& frame : frames) {
    SCOPED_TRACE(::testing::Message() << frame.answer << (frame.withBlock ? " block" : ""));
    client.Answer(frame.answer, frame.withBlock ? block.Data() : nullptr);
    list->Refresh();
    EXPECT_EQ(list->NetworkCount(), frame.players);
    EXPECT_EQ(list->TotalCount(), 4u + frame.players);
  }
}

TEST_F(NetworkTrafficTest, PlayersVanishAndReturnWithTheClient) {
  block.Set(0, {"ONE"});
  auto list = ListWithAircraft(2);
  list->Refresh();
  EXPECT_EQ(list->TotalCount(), 3u);

  client.Unload();
  list->Refresh();
  EXPECT_FALSE(list->NetworkClientPresent());
  EXPECT_EQ(list->NetworkCount(), 0u);
  EXPECT_EQ(list->TotalCount(), 2u);

  client.Load();
  ASSERT_TRUE(client.Loaded());
  client.Answer(1, block.Data());
  list->Refresh();
  EXPECT_TRUE(list->NetworkClientPresent());
  EXPECT_EQ(list->TotalCount(), 3u);
  EXPECT_STREQ(list->RecordAt(2)->Callsign(), "ONE");
}

}  // namespace
