// Turning the host's 64-bit floats into 32-bit integers without undefined
// behaviour: in-range values truncate toward zero, NaN gives 0 and values
// beyond the range saturate.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
