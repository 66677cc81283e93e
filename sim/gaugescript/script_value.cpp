#include "gaugescript/script_value.h"

#include <cmath>

#include "gaugescript/script_reader.h"

namespace sim {

double ScriptValue::AsNumber() const {
  if (!isText_) return number_;
  const char* begin = text_;
  const char* end = text_ + length_;
  while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
  while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
  double number = 0.0;
  const std::string_view written(begin, static_cast<size_t>(end - begin));
  return ReadDecimal(written, number) == NumberReading::kNumber ? number : 0.0;
}

bool ScriptValue::Truth() const {
  if (isText_) return length_ > 0;
  return number_ != 0.0 && !std::isnan(number_);
}

}  // namespace sim
