// Calling the module's objects the way the simulator does: through the k-th
// entry of the object's table of virtual operations, with the member-function
// convention of 32-bit Windows, never through the module's own headers.
#pragma once

#include "calling_convention.h"

namespace sim {

template <typename Result, typename... Arguments>
Result CallSlot(void* object, int slot, Arguments... arguments) {
  using Operation = Result(VELMARA_THISCALL*)(void*, Arguments...);
  void** table = *static_cast<void***>(object);
  return reinterpret_cast<Operation>(table[slot])(object, arguments...);
}

}  // namespace sim
