// The scenario reader with text of the fuzzer's choosing: any bytes, any
// nesting, numbers beyond a double, keys given twice, texts of any length.
// It must answer a scenario or a message, never throw, crash or leak.
#include <cstdint>
#include <string>

#include "world/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  sim::Scenario scenario;
  std::string error;
  if (!sim::ParseScenario(text, "fuzz.json", scenario, error) && error.empty()) __builtin_trap();
  return 0;
}
