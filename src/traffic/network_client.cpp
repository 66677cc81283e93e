#include "traffic/network_client.h"

#include "windows_api.h"

namespace NetworkClient {

DataFunction FindDataFunction(int32_t* present) {
  HMODULE module = GetModuleHandleA(kModuleName);
  *present = module != nullptr ? 1 : 0;
  if (module == nullptr) return nullptr;
  // Through the generic function pointer type, which the compiler accepts
  // as a cast between unrelated function types.
  auto address = reinterpret_cast<void (*)()>(GetProcAddress(module, kDataFunctionName));
  return reinterpret_cast<DataFunction>(address);
}

}  // namespace NetworkClient
