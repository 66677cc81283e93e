// Range rings with their labels, the bearing spokes and the sweep line.
#include <cmath>

#include "display/display_state.h"
#include "display/scope_display.h"
#include "display/zoom_table.h"
#include "graphics/wide_text.h"

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
constexpr float kSpokeStep = 30.0f;

// The point turned about the centre by `degrees`, clockwise on the screen.
graphics::Point Rotated(graphics::Point point, float degrees) {
  const double angle = static_cast<double>(degrees) * kDegreesToRadians;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return graphics::MakePoint(static_cast<float>(point.X * c - point.Y * s),
                             static_cast<float>(point.X * s + point.Y * c));
}

}  // namespace

void ScopeDisplay::DrawRangeRings() {
  const ZoomStepRow* row = ZoomTableRow(ReadZoomStep());
  if (row == nullptr) return;
  WCHAR label[16];
  for (double distance = row->ringSpacingNm; distance <= row->rangeNm;
       distance += row->ringSpacingNm) {
    const float radius = static_cast<float>(unitsPerNm * distance);
    graphics.DrawEllipse(scopePen, -radius, -radius, 2.0f * radius, 2.0f * radius);
    const bool whole = distance == std::trunc(distance);
    graphics::FormatWide(label, 16, whole ? "%.0f" : "%.1f", distance);
    graphics.DrawString(label, rangeFont, scopeBrush, graphics::MakePoint(radius, 0.0f));
  }
}

void ScopeDisplay::DrawSpokes() {
  graphics::Point end = graphics::MakePoint(designWidth, 0.0f);
  const graphics::Point centre = graphics::MakePoint(0.0f, 0.0f);
  for (float turned = 0.0f; turned < 360.0f; turned += kSpokeStep) {
    end = Rotated(end, kSpokeStep);
    graphics.DrawLine(scopePen, centre, end);
  }
}

void ScopeDisplay::DrawSweep() {
  const graphics::Point end =
      Rotated(graphics::MakePoint(designWidth, 0.0f), displayState.sweepAngle.Current());
  graphics.DrawLine(scopePen, graphics::MakePoint(0.0f, 0.0f), end);
  displayState.sweepAngle.Advance();
}
