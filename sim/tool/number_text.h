// Numbers on the command line, read strictly: decimal text only (an
// optional sign, digits, an optional fraction and exponent), the whole
// argument and nothing else, within the option's range. Hexadecimal,
// "inf", "nan" and padding are refused.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// A number from `low` to `high`; false with `problem` naming the range and
// the text.
bool ReadReal(const std::string& text, double low, double high, double& value,
              std::string& problem);
// A whole number from `low` to `high` (digits and an optional sign only).
bool ReadWhole(const std::string& text, int64_t low, int64_t high, int64_t& value,
               std::string& problem);

}  // namespace sim
