#include "window/area_outlines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "window/overlay_text.h"

namespace sim {

namespace {

constexpr uint32_t kOutline = 0xFF00E0FF;  // cyan
constexpr uint32_t kHovered = 0xFFFFE000;  // yellow
constexpr uint32_t kHoveredFill = 0x40FFE000;
constexpr uint32_t kLabelText = 0xFF000000;
constexpr uint32_t kLabelBox = 0xE000E0FF;
constexpr uint32_t kHoveredLabelBox = 0xF0FFE000;
constexpr int32_t kNarrowestLabel = 120;  // of the hovered area's label
constexpr int32_t kSmallestLabel = 24;    // an area narrower has none

void SetColor(SDL_Renderer* renderer, uint32_t color) {
  SDL_SetRenderDrawColor(renderer, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF,
                         (color >> 24) & 0xFF);
}

// An area's rectangle in the renderer's pixels; none when it lies far
// outside what any renderer shows (an area's size comes from the gauge file).
bool Placed(const PanelArea& area, const SDL_Rect& gauge, double scale, SDL_Rect& rect) {
  constexpr double kFar = 1e6;
  const double left = gauge.x + area.left * scale;
  const double top = gauge.y + area.top * scale;
  const double right = left + area.width * scale;
  const double bottom = top + area.height * scale;
  for (double value : {left, top, right, bottom}) {
    if (!std::isfinite(value) || std::fabs(value) > kFar) return false;
  }
  rect.x = static_cast<int32_t>(std::lround(left));
  rect.y = static_cast<int32_t>(std::lround(top));
  rect.w = static_cast<int32_t>(std::lround(right)) - rect.x;
  rect.h = static_cast<int32_t>(std::lround(bottom)) - rect.y;
  return rect.w > 0 && rect.h > 0;
}

}  // namespace

void AreaOutlines::Take(const std::vector<PanelArea>& areas, int32_t hovered) {
  if (areas == areas_ && hovered == hovered_) return;
  areas_ = areas;
  hovered_ = hovered;
  labels_.resize(areas_.size());
  dirty_ = true;
}

void AreaOutlines::Draw(SDL_Renderer* renderer, const SDL_Rect& gauge, double scale) {
  dirty_ = false;
  SDL_RenderSetClipRect(renderer, &gauge);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // The hovered area last, above the rest.
  std::vector<size_t> order;
  for (size_t i = 0; i < areas_.size(); ++i) {
    if (static_cast<int32_t>(i) != hovered_) order.push_back(i);
  }
  if (hovered_ >= 0 && static_cast<size_t>(hovered_) < areas_.size())
    order.push_back(static_cast<size_t>(hovered_));
  for (size_t i : order) {
    const PanelArea& area = areas_[i];
    SDL_Rect rect{};
    if (!Placed(area, gauge, scale, rect)) continue;
    const bool hovered = static_cast<int32_t>(i) == hovered_;
    if (hovered) {
      SetColor(renderer, kHoveredFill);
      SDL_RenderFillRect(renderer, &rect);
    }
    // Two pixels wide, on the area's own edge and just inside it.
    SetColor(renderer, hovered ? kHovered : kOutline);
    SDL_RenderDrawRect(renderer, &rect);
    if (rect.w > 2 && rect.h > 2) {
      const SDL_Rect inner{rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2};
      SDL_RenderDrawRect(renderer, &inner);
    }
    std::string label = area.tooltip;
    if (!area.clicks.empty()) label += (label.empty() ? "" : ": ") + area.clicks;
    if (label.empty()) continue;
    // Each area's label in one line cut at its width; the hovered one's in
    // full, over the areas around it.
    OverlayTexture& texture = labels_[i];
    const int32_t width = hovered ? std::max(rect.w - 6, kNarrowestLabel) : rect.w - 6;
    if (width < kSmallestLabel) continue;
    std::vector<std::string> lines = WrappedOverlayLines(label, width);
    if (lines.size() > (hovered ? 3u : 1u)) lines.resize(hovered ? 3u : 1u);
    texture.Show(renderer, lines, kLabelText, hovered ? kHoveredLabelBox : kLabelBox, width);
    texture.Draw(renderer, rect.x + 3, rect.y + 3);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace sim
