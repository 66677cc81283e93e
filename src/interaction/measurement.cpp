// The two drawings of the measuring tools, laid over the finished scope: a
// dashed range-and-bearing line and the heading wedge of one aircraft.
#include <cmath>
#include <limits>

#include "display/display_state.h"
#include "display/scope_angles.h"
#include "display/scope_display.h"
#include "graphics/wide_text.h"
#include "host/number_conversion.h"
#include "host/panel_services.h"

namespace {

// Ten wide characters, the terminator included.
constexpr size_t kLabelCapacity = 10;
// The largest distance that prints in nine characters ("99999.9NM"); any
// distance that would round to 100000.0 or more is shown as this one.
constexpr double kLargestDistanceShown = 99999.9;
constexpr double kFirstDistanceTooLarge = 99999.95;
// The wedge: 5 NM long, its half-width at the far edge from the sine of
// 10 radians (negative, which only mirrors the two far vertices).
constexpr float kMarkerLengthNm = 5.0f;
constexpr double kMarkerWidthAngle = 10.0;

bool IsFinite(const ScreenPoint& point) {
  return std::isfinite(point.x) && std::isfinite(point.y);
}

// The difference of two coordinates rounded to a 32-bit float, from which
// the distance and bearings are worked out. It is taken in double precision
// and then rounded to a float, which gives the float difference exactly (a
// double holds more than twice a float's digits, so rounding twice comes to
// the same), where a 32-bit subtraction may be kept wider than a float on
// x87. Beyond the float range it is an infinity of its sign, as a float
// subtraction gives: from halfway between the largest float and 2^128 on.
float Difference(float to, float from) {
  constexpr double kFirstOverflowing = 0x1.ffffffp127;
  const double exact = static_cast<double>(to) - from;
  if (exact >= kFirstOverflowing) return std::numeric_limits<float>::infinity();
  if (exact <= -kFirstOverflowing) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(exact);
}

// A label's origin on the line: (a * from + b * to) * scale, worked out in
// double precision, since two ends far out on the scope add up beyond any
// 32-bit float. False when the origin itself lies beyond one, and the label
// is then left out.
bool LabelOrigin(const ScreenPoint& from, const ScreenPoint& to, double a, double b, double scale,
                 graphics::Point& origin) {
  const float x = NarrowToFloat((a * from.x + b * to.x) * scale);
  const float y = NarrowToFloat((a * from.y + b * to.y) * scale);
  origin = graphics::MakePoint(x, y);
  return std::isfinite(x) && std::isfinite(y);
}

}  // namespace

void ScopeDisplay::DrawMeasurement(const ScreenPoint& from, const ScreenPoint& to) {
  // A pointer that is not a number, or infinite, has no place on the scope.
  if (!IsFinite(from) || !IsFinite(to)) return;
  WCHAR label[kLabelCapacity];
  graphics::Point origin;

  graphics.DrawLine(measurePen, graphics::MakePoint(from.x, from.y),
                    graphics::MakePoint(to.x, to.y));

  // Infinite when the ends lie further apart than a float reaches: the
  // distance is then the largest shown, and the bearing still finite.
  const double dx = Difference(to.x, from.x);
  const double dy = Difference(to.y, from.y);
  double distance = std::sqrt(dx * dx + dy * dy) / static_cast<double>(unitsPerNm);
  if (!(distance < kFirstDistanceTooLarge)) distance = kLargestDistanceShown;
  graphics::FormatWide(label, kLabelCapacity, "%.1fNM", distance);
  if (LabelOrigin(from, to, 1.0, 1.0, 0.5, origin))
    graphics.DrawString(label, rangeFont, measureBrush, origin);

  PanelServices::RefreshTokenVariable(&displayState.magneticVariation);
  const double variation = displayState.magneticVariation.value;
  const double screenAngle = std::atan2(dy, dx);
  const double bearing =
      std::fmod(screenAngle * static_cast<double>(kDegreesPerRadian) - variation + 450.0, 360.0);
  // A variation that is not a number (or infinite) leaves no bearing to show.
  if (!std::isfinite(bearing)) return;

  graphics::FormatWide(label, kLabelCapacity, "%.0f", bearing);
  graphics::AppendWide(label, kLabelCapacity, graphics::kDegreeSign);
  if (LabelOrigin(from, to, 1.0, 7.0, 0.125, origin))
    graphics.DrawString(label, rangeFont, measureBrush, origin);

  const double opposite =
      std::fmod(static_cast<double>(static_cast<float>(bearing)) + 180.0, 360.0);
  graphics::FormatWide(label, kLabelCapacity, "%.0f", opposite);
  graphics::AppendWide(label, kLabelCapacity, graphics::kDegreeSign);
  if (LabelOrigin(from, to, 7.0, 1.0, 0.125, origin))
    graphics.DrawString(label, rangeFont, measureBrush, origin);
}

void ScopeDisplay::DrawTargetMarker(int32_t slot) {
  const TrafficRecord* record = traffic != nullptr ? traffic->RecordAt(slot) : nullptr;
  if (record == nullptr) return;
  const ScreenPoint apex = screenPoints[static_cast<size_t>(slot)];
  const float heading = NarrowToFloat(record->Heading());
  // A heading or a point that is not a finite number turns the wedge nowhere.
  if (!IsFinite(apex) || !std::isfinite(heading)) return;

  const float length = kMarkerLengthNm * unitsPerNm;
  const float width = static_cast<float>(length * std::sin(kMarkerWidthAngle));
  const float halfWidth = width * 0.5f;
  graphics::Point vertices[3] = {
      graphics::MakePoint(apex.x, apex.y),
      graphics::MakePoint(apex.x - halfWidth, apex.y - length),
      graphics::MakePoint(apex.x + halfWidth, apex.y - length),
  };

  // Pointing north from the apex, then turned about it by the heading.
  graphics::Matrix rotation;
  rotation.Create();
  rotation.SetIdentity();
  rotation.Translate(apex.x, apex.y);
  rotation.Rotate(heading);
  rotation.Translate(-apex.x, -apex.y);
  rotation.TransformPoints(vertices, 3);
  graphics.FillPolygon(markerBrush, vertices, 3);
}
