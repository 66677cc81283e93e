#include "gaugescript/units.h"

#include <cmath>
#include <iterator>

namespace sim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFoot = 0.3048;
constexpr double kNauticalMile = 1852.0;

// Base units: ratio 1, radian, metre, metre per second, second, radian per
// second, kelvin, pascal.
constexpr GaugeUnit kUnits[] = {
    {"number", Quantity::kNone, 1.0, 0.0, false},
    {"numbers", Quantity::kNone, 1.0, 0.0, false},
    {"enum", Quantity::kNone, 1.0, 0.0, false},
    {"mask", Quantity::kNone, 1.0, 0.0, false},
    {"flags", Quantity::kNone, 1.0, 0.0, false},
    {"position", Quantity::kNone, 1.0, 0.0, false},
    {"bool", Quantity::kNone, 1.0, 0.0, true},
    {"boolean", Quantity::kNone, 1.0, 0.0, true},
    {"percent", Quantity::kRatio, 0.01, 0.0, false},
    {"percent over 100", Quantity::kRatio, 1.0, 0.0, false},
    {"part", Quantity::kRatio, 1.0, 0.0, false},
    {"degrees", Quantity::kAngle, kPi / 180.0, 0.0, false},
    {"degree", Quantity::kAngle, kPi / 180.0, 0.0, false},
    {"radians", Quantity::kAngle, 1.0, 0.0, false},
    {"radian", Quantity::kAngle, 1.0, 0.0, false},
    {"feet", Quantity::kLength, kFoot, 0.0, false},
    {"foot", Quantity::kLength, kFoot, 0.0, false},
    {"ft", Quantity::kLength, kFoot, 0.0, false},
    {"meters", Quantity::kLength, 1.0, 0.0, false},
    {"meter", Quantity::kLength, 1.0, 0.0, false},
    {"m", Quantity::kLength, 1.0, 0.0, false},
    {"kilometers", Quantity::kLength, 1000.0, 0.0, false},
    {"km", Quantity::kLength, 1000.0, 0.0, false},
    {"nautical miles", Quantity::kLength, kNauticalMile, 0.0, false},
    {"nautical mile", Quantity::kLength, kNauticalMile, 0.0, false},
    {"nmiles", Quantity::kLength, kNauticalMile, 0.0, false},
    {"nmile", Quantity::kLength, kNauticalMile, 0.0, false},
    {"miles", Quantity::kLength, 1609.344, 0.0, false},
    {"mile", Quantity::kLength, 1609.344, 0.0, false},
    {"knots", Quantity::kSpeed, kNauticalMile / 3600.0, 0.0, false},
    {"knot", Quantity::kSpeed, kNauticalMile / 3600.0, 0.0, false},
    {"kts", Quantity::kSpeed, kNauticalMile / 3600.0, 0.0, false},
    {"feet per minute", Quantity::kSpeed, kFoot / 60.0, 0.0, false},
    {"ft/min", Quantity::kSpeed, kFoot / 60.0, 0.0, false},
    {"feet per second", Quantity::kSpeed, kFoot, 0.0, false},
    {"meters per second", Quantity::kSpeed, 1.0, 0.0, false},
    {"m/s", Quantity::kSpeed, 1.0, 0.0, false},
    {"meters per minute", Quantity::kSpeed, 1.0 / 60.0, 0.0, false},
    {"kilometers per hour", Quantity::kSpeed, 1.0 / 3.6, 0.0, false},
    {"km/h", Quantity::kSpeed, 1.0 / 3.6, 0.0, false},
    {"miles per hour", Quantity::kSpeed, 0.44704, 0.0, false},
    {"mph", Quantity::kSpeed, 0.44704, 0.0, false},
    {"seconds", Quantity::kTime, 1.0, 0.0, false},
    {"second", Quantity::kTime, 1.0, 0.0, false},
    {"minutes", Quantity::kTime, 60.0, 0.0, false},
    {"minute", Quantity::kTime, 60.0, 0.0, false},
    {"hours", Quantity::kTime, 3600.0, 0.0, false},
    {"hour", Quantity::kTime, 3600.0, 0.0, false},
    {"degrees per second", Quantity::kAngularSpeed, kPi / 180.0, 0.0, false},
    {"radians per second", Quantity::kAngularSpeed, 1.0, 0.0, false},
    {"kelvin", Quantity::kTemperature, 1.0, 0.0, false},
    {"celsius", Quantity::kTemperature, 1.0, 273.15, false},
    {"fahrenheit", Quantity::kTemperature, 5.0 / 9.0, 273.15 - 32.0 * 5.0 / 9.0, false},
    {"pascal", Quantity::kPressure, 1.0, 0.0, false},
    {"millibars", Quantity::kPressure, 100.0, 0.0, false},
    {"millibar", Quantity::kPressure, 100.0, 0.0, false},
    {"hectopascals", Quantity::kPressure, 100.0, 0.0, false},
    {"inches of mercury", Quantity::kPressure, 3386.389, 0.0, false},
    {"inhg", Quantity::kPressure, 3386.389, 0.0, false},
};

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Compares a written name with a listed one: ASCII case ignored, a run of
// spaces in the written name matching one space, spaces at the ends ignored.
bool SameName(std::string_view written, std::string_view listed) {
  size_t i = 0;
  while (i < written.size() && IsSpace(written[i])) ++i;
  size_t end = written.size();
  while (end > i && IsSpace(written[end - 1])) --end;
  size_t j = 0;
  while (i < end) {
    if (IsSpace(written[i])) {
      while (i < end && IsSpace(written[i])) ++i;
      if (j >= listed.size() || listed[j] != ' ') return false;
      ++j;
      continue;
    }
    if (j >= listed.size() || Lower(written[i]) != listed[j]) return false;
    ++i;
    ++j;
  }
  return j == listed.size();
}

}  // namespace

const GaugeUnit* FindUnit(std::string_view name) {
  for (const GaugeUnit& unit : kUnits) {
    if (SameName(name, unit.name)) return &unit;
  }
  return nullptr;
}

const GaugeUnit* Units(size_t& count) {
  count = std::size(kUnits);
  return kUnits;
}

double ConvertUnit(double value, const GaugeUnit& from, const GaugeUnit& to) {
  if (from.boolean || to.boolean) return value != 0.0 && !std::isnan(value) ? 1.0 : 0.0;
  if (from.quantity != to.quantity || from.quantity == Quantity::kNone) return value;
  if (from.scale == to.scale && from.offset == to.offset) return value;
  return (value * from.scale + from.offset - to.offset) / to.scale;
}

}  // namespace sim
