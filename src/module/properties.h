// The property keywords that gauges use with the callback, and their ids and
// unit codes.
#pragma once

#include <array>
#include <cstdint>

// Name under which the panel callback is registered; gauges refer to it.
constexpr const char kCallbackName[] = "VELMARA";

namespace PropertyId {
constexpr int32_t kNumber = 0;    // "floatval"
constexpr int32_t kText = 1;      // "stringval"
constexpr int32_t kDrawable = 2;  // "Draw": the custom-drawn element, no value
}  // namespace PropertyId

struct PropertyKeyword {
  const char* keyword;
  int32_t id;
  int32_t unitCode;
};

// In matching order; the id of each row is its index.
constexpr std::array<PropertyKeyword, 3> kPropertyKeywords = {{
    {"floatval", PropertyId::kNumber, -1},
    {"stringval", PropertyId::kText, -2},
    {"Draw", PropertyId::kDrawable, -1},
}};
