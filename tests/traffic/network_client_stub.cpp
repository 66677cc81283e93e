// A network client gauge for the tests: the one export the module calls,
// answering whatever the test set through a second export.
#include <cstdint>

#include "calling_convention.h"

#if defined(_WIN32)
#define CLIENT_EXPORT extern "C" __declspec(dllexport)
#else
#define CLIENT_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {
int32_t answer = 1;
void* block = nullptr;
}  // namespace

// Writes the block address, when there is one, and answers as set.
CLIENT_EXPORT int32_t VELMARA_CDECL get_main_data_pointer(void** blockAddress) {
  if (block != nullptr) *blockAddress = block;
  return answer;
}

CLIENT_EXPORT void VELMARA_CDECL SetClientAnswer(int32_t newAnswer, void* newBlock) {
  answer = newAnswer;
  block = newBlock;
}
