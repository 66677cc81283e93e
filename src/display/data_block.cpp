// Data blocks: the column of text beside a target (callsign, altitude,
// heading and, in the full mode, ground speed), placed by LabelPosition.
#include <array>

#include "display/scope_display.h"
#include "graphics/wide_text.h"

namespace {

// Where a block's first line lies from its target: dx in half line heights,
// dy in line heights, by placement.
struct BlockOffset {
  float halfLinesRight;
  float linesDown;
};
constexpr std::array<BlockOffset, 4> kBlockOffsets = {{
    {0.0f, -5.5f},   // 0: above
    {0.0f, 1.0f},    // 1: below
    {-7.0f, -2.0f},  // 2: left
    {7.0f, -2.0f},   // 3: right
}};
// Placement 4 spreads consecutive slots over the four sides.
constexpr int32_t kPlacementPerTarget = 4;
// Any other placement starts the block on the target's point.
constexpr BlockOffset kOnThePoint = {0.0f, 0.0f};

constexpr float kLineSpacing = 1.2f;  // line height in em sizes

BlockOffset OffsetFor(int32_t placement, int32_t slot) {
  if (placement == kPlacementPerTarget) placement = slot & 3;
  if (placement < 0 || placement > 3) return kOnThePoint;
  return kBlockOffsets[static_cast<size_t>(placement)];
}

}  // namespace

void ScopeDisplay::DrawDataBlock(int32_t slot) {
  if (traffic == nullptr || slot < 0 || slot >= kSlotCount) return;
  const float lineHeight = labelFont.Size() * kLineSpacing;
  const float halfLine = lineHeight / 2.0f;
  labelFormat.SetAlignment(Gdiplus::StringAlignmentCenter);

  const BlockOffset offset = OffsetFor(labelPosition, slot);
  const float dx = offset.halfLinesRight * halfLine;
  const float dy = offset.linesDown * lineHeight;

  const TrafficRecord* record = traffic->RecordAt(slot);
  if (record == nullptr) return;
  const graphics::SolidBrush& brush = bandBrushes[AltitudeBand(record->DisplayAltitude())];
  const ScreenPoint& point = screenPoints[static_cast<size_t>(slot)];
  const auto line = [&](int32_t k) {
    return graphics::MakePoint(point.x + dx, point.y + dy + static_cast<float>(k) * lineHeight);
  };

  std::array<WCHAR, 32> text{};
  graphics.DrawString(record->CallsignWide(), labelFont, brush, line(0), labelFormat);
  graphics::FormatWide(text.data(), text.size(), "%dFT", record->DisplayAltitude());
  graphics.DrawString(text.data(), labelFont, brush, line(1), labelFormat);
  graphics::FormatWide(text.data(), text.size(), "%.0f", record->Heading());
  graphics::AppendWide(text.data(), text.size(), graphics::kDegreeSign);
  graphics.DrawString(text.data(), labelFont, brush, line(2), labelFormat);
  if (traffic->LimitedMode() == 0) {
    graphics::FormatWide(text.data(), text.size(), "%.0fKTS", record->GroundSpeed());
    graphics.DrawString(text.data(), labelFont, brush, line(3), labelFormat);
  }
}
