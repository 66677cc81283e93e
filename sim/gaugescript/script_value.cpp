#include "gaugescript/script_value.h"

#include <charconv>
#include <cmath>

namespace sim {

double ScriptValue::AsNumber() const {
  if (!isText_) return number_;
  const char* begin = text_;
  const char* end = text_ + length_;
  while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
  while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
  if (begin < end && *begin == '+') ++begin;
  // Digits only: "inf" and "nan" are words, not numbers.
  const char* first = begin < end && *begin == '-' ? begin + 1 : begin;
  if (first == end || !((*first >= '0' && *first <= '9') || *first == '.')) return 0.0;
  double number = 0.0;
  const auto [stop, status] = std::from_chars(begin, end, number);
  if (status != std::errc() || stop != end || begin == end) return 0.0;
  return number;
}

bool ScriptValue::Truth() const {
  if (isText_) return length_ > 0;
  return number_ != 0.0 && !std::isnan(number_);
}

}  // namespace sim
