// Range rings with their labels, the bearing spokes and the sweep line.
#include <cmath>

#include "display/display_state.h"
#include "display/scope_angles.h"
#include "display/scope_display.h"
#include "display/zoom_table.h"
#include "graphics/wide_text.h"

namespace {

constexpr float kSpokeStep = 30.0f;

// A turn about the centre by some degrees, clockwise on the screen.
class Rotation {
 public:
  explicit Rotation(float degrees)
      : cosine_(std::cos(static_cast<double>(degrees) * kDegreesToRadians)),
        sine_(std::sin(static_cast<double>(degrees) * kDegreesToRadians)) {}
  graphics::Point operator()(graphics::Point point) const {
    // With y downwards this turns clockwise on screen: (1252, 0) by 30 degrees gives about (1084,
    // 626), right of and below the centre.
    return graphics::MakePoint(static_cast<float>(point.X * cosine_ - point.Y * sine_),
                               static_cast<float>(point.X * sine_ + point.Y * cosine_));
  }

 private:
  double cosine_;
  double sine_;
};

}  // namespace

void ScopeDisplay::DrawRangeRings() {
  const ZoomStepRow* row = ZoomTableRow(ReadZoomStep());
  if (row == nullptr) return;
  WCHAR label[16];
  constexpr size_t kLabelCapacity = sizeof label / sizeof label[0];
  // unitsPerNm is 552 / range, so a ring at full range has radius 552 and touches the top and
  // bottom edges. The spacing must be above zero for the loop to end.
  for (double distance = row->ringSpacingNm; distance <= row->rangeNm;
       distance += row->ringSpacingNm) {
    const float radius = static_cast<float>(unitsPerNm * distance);
    graphics.DrawEllipse(scopePen, -radius, -radius, 2.0f * radius, 2.0f * radius);
    // Whole distances drop the decimal: 5 prints as "5", 2.5 as "2.5".
    const bool whole = distance == std::trunc(distance);
    graphics::FormatWide(label, kLabelCapacity, whole ? "%.0f" : "%.1f", distance);
    graphics.DrawString(label, rangeFont, scopeBrush, graphics::MakePoint(radius, 0.0f));
  }
}

void ScopeDisplay::DrawSpokes() {
  // 1252 units exceed the roughly 835 from centre to corner, so each spoke runs past the edge.
  graphics::Point end = graphics::MakePoint(designWidth, 0.0f);
  const graphics::Point centre = graphics::MakePoint(0.0f, 0.0f);
  // Each spoke turns the last one's end point on by the same step.
  const Rotation step(kSpokeStep);
  // Turning before drawing puts the first of the twelve spokes at 30 degrees and the last back at
  // east.
  for (float turned = 0.0f; turned < 360.0f; turned += kSpokeStep) {
    end = step(end);
    graphics.DrawLine(scopePen, centre, end);
  }
}

void ScopeDisplay::DrawSweep() {
  const graphics::Point end =
      Rotation(displayState.sweepAngle.Current())(graphics::MakePoint(designWidth, 0.0f));
  graphics.DrawLine(scopePen, graphics::MakePoint(0.0f, 0.0f), end);
  // Moves per draw, not by time: 360 degrees (due east) is followed by 356.
  displayState.sweepAngle.Advance();
}
