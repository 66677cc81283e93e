// The two traffic sources with answers of the fuzzer's choosing, through
// frames of a scope element: the host's traffic service (counts up to
// 2^32 - 1, ids of any value, names of any length with or without a
// terminator, NaN and infinite values, a mode that changes from call to
// call) and the network client gauge, loaded and unloaded at any frame,
// whose traffic block holds arbitrary bytes.
#include <bitset>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_host.h"
#include "gdiplus_objects_of_input.h"
#include "world/network_client.h"
#include "world/player_block.h"

namespace {

using fuzzing::FuzzHost;
using fuzzing::FuzzInput;
namespace block = sim::player_block;

// Offsets of the fields the module reads in a player record, where the
// fuzzer's bytes do the most harm.
constexpr size_t kFieldOffsets[] = {
    block::kCallsign, block::kActive,           block::kLatitude,     block::kLongitude,
    block::kAltitude, block::kVelocityNorth,    block::kVelocityEast, block::kVerticalSpeed,
    block::kHeading,  block::kCallsignBytes - 8};

sim::NetworkClient& Client() {
  static sim::NetworkClient client;
  return client;
}

// The player records that inputs have written to since they were last
// cleared. A client loaded afresh has an empty block; clearing only these
// keeps a load cheap (no 1.8 MB to touch) should the system have kept the
// old block mapped.
std::bitset<block::kPlayers>& Written() {
  static std::bitset<block::kPlayers> written;
  return written;
}

// An empty block (but for what the fuzzer wrote before and is now cleared)
// and the answer of a client in a session.
void ResetClient() {
  for (size_t player = 0; player < block::kPlayers; ++player) {
    if (Written()[player])
      std::memset(Client().Block() + player * block::kRecordSize, 0, block::kRecordSize);
  }
  Written().reset();
  Client().SetAnswer(1, true);
}

void LoadClient() {
  std::string error;
  if (!Client().Load(sim::NetworkClient::BesideProgram(), error)) {
    std::fprintf(stderr, "traffic fuzzer: %s\n", error.c_str());
    std::abort();
  }
  ResetClient();
}

// The client loaded or not at the start of an input, as it chooses. Loading
// maps the stand-in's 1.8 MB block afresh, so a client already loaded stays
// and is only reset.
void StartWithClient(bool loaded) {
  if (loaded && Client().IsLoaded()) {
    ResetClient();
  } else if (loaded) {
    LoadClient();
  } else if (Client().IsLoaded()) {
    Client().Unload();
  }
}

void WriteBlock(FuzzInput& input) {
  unsigned char* bytes = Client().Block();
  if (bytes == nullptr) return;
  const size_t player = input.InRange<size_t>(0, block::kPlayers - 1);
  Written().set(player);
  if (input.Bool()) {
    // A whole record active, with a callsign that fills its room.
    std::memset(bytes + player * block::kRecordSize, 'A' + static_cast<int>(player % 26),
                block::kCallsignBytes);
    const int32_t active = 1;
    std::memcpy(bytes + player * block::kRecordSize + block::kActive, &active, sizeof active);
  }
  const size_t offset = input.Bool()
                            ? kFieldOffsets[input.InRange<size_t>(0, std::size(kFieldOffsets) - 1)]
                            : input.InRange<size_t>(0, block::kRecordSize - 1);
  const size_t start = player * block::kRecordSize + offset;
  std::vector<char> data = input.Bytes(input.InRange<size_t>(1, 24));
  if (data.empty()) return;
  if (input.Bool() && data.size() >= sizeof(double)) {
    const double value = input.Number();
    std::memcpy(data.data(), &value, sizeof value);
  }
  const size_t count = std::min(data.size(), block::kBlockSize - start);
  std::memcpy(bytes + start, data.data(), count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzHost& host = FuzzHost::Instance();
  const fuzzing::GdiplusObjectsOfInput objects;
  host.ResetVariables();
  FuzzInput input(data, size);
  host.Service().Use(&input);
  host.Service().SetTame(false);
  host.RegisterService(input.InRange<int>(0, 7) != 0);
  // Mostly in a session: the frames then read the block, and a client that
  // stays loaded from one input to the next costs no new mapping. (An input
  // whose bytes have run out answers 0: it starts in a session too.)
  StartWithClient(input.InRange<int>(0, 7) != 7);
  {
    fuzzing::ScopeElements elements;
    int frames = 0;
    while (!input.Empty() && frames < 24) {
      switch (input.InRange<int>(0, 7)) {
        case 0:
          // The user joins or leaves a session now and then: rarely, as a
          // load maps the client anew, the dearest step of all.
          if (input.InRange<int>(0, 7) != 7) {
            WriteBlock(input);
          } else if (Client().IsLoaded()) {
            Client().Unload();
          } else {
            LoadClient();
          }
          break;
        case 1:
          Client().SetAnswer(input.Int32(), input.Bool());
          break;
        case 2:
        case 3:
          WriteBlock(input);
          break;
        case 4:
          host.Panel().SetToken(fuzzing::kTokens[input.InRange<int>(0, 4)], input.Number());
          break;
        case 5:
          host.Panel().SetVariable(fuzzing::kVariableNames[input.InRange<int>(0, 6)],
                                   input.InRange<int>(-1, 21));
          break;
        default:
          elements.Draw(input.InRange<int>(0, 1), input.InRange<int>(0, 1),
                        input.InRange<int32_t>(1, 1300), input.InRange<int32_t>(1, 1200), true);
          ++frames;
      }
    }
  }
  host.RegisterService(false);
  host.Service().Use(nullptr);
  return 0;
}
