// Stand-in for the network multiplayer client gauge "HalvexPlayer.gau": it
// owns the traffic block and hands its address out. The simulated host
// writes the players into the block through halvex_block and can make
// get_main_data_pointer fail as a client without a session would.
#include <cstdint>

#include "calling_convention.h"
#include "player_block.h"

#if defined(_WIN32)
#define HALVEX_EXPORT extern "C" __declspec(dllexport)
#else
#define HALVEX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

alignas(8) unsigned char block[sim::player_block::kBlockSize];
int32_t answer = 1;
int32_t writesAddress = 1;

}  // namespace

// Writes the address of the block into *out and answers 1 (or what the
// host set).
HALVEX_EXPORT int32_t VELMARA_CDECL get_main_data_pointer(void** out) {
  if (out != nullptr && writesAddress != 0) *out = block;
  return answer;
}

// Host control: the block itself, whatever get_main_data_pointer answers.
HALVEX_EXPORT void* VELMARA_CDECL halvex_block() {
  return block;
}

// Host control: the answer of get_main_data_pointer, and whether it writes
// the address at all.
HALVEX_EXPORT void VELMARA_CDECL halvex_set_answer(int32_t result, int32_t writeAddress) {
  answer = result;
  writesAddress = writeAddress;
}
