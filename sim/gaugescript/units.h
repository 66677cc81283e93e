// The unit names XML gauges write in variable references, e.g. the `feet` of
// (A:PLANE ALTITUDE, feet). A unit measures a quantity; units of one quantity
// convert into each other through the quantity's base unit.
#pragma once

#include <cstddef>
#include <string_view>

namespace sim {

enum class Quantity {
  kNone,  // number, enum, bool, mask: the value as it is
  kRatio,
  kAngle,
  kLength,
  kSpeed,
  kTime,
  kAngularSpeed,
  kTemperature,
  kPressure,
};

struct GaugeUnit {
  std::string_view name;  // as listed, lower case
  Quantity quantity;
  double scale;  // base = value * scale + offset
  double offset;
  bool boolean;  // stores and reads 0 or 1
};

// The unit of that name, compared without regard to ASCII case and to runs
// of spaces; null when the name is not a known unit.
const GaugeUnit* FindUnit(std::string_view name);

// Every known unit, for documentation and checks.
const GaugeUnit* Units(size_t& count);

// `value` in unit `from` expressed in unit `to`. Units of different
// quantities, and a unit without quantity on either side, leave the value as
// it is (bool still gives 0 or 1).
double ConvertUnit(double value, const GaugeUnit& from, const GaugeUnit& to);

}  // namespace sim
