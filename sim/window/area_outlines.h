// The gauge's mouse areas outlined over its picture, each labelled with its
// tooltip and the click kinds it takes, the one under the pointer (the one
// a click goes to) filled. Drawn by the window over the gauge, never into
// its picture or a snapshot of it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "window/overlay_texture.h"
#include "window/panel_session.h"

namespace sim {

class AreaOutlines {
 public:
  bool Shown() const { return shown_; }
  void Show(bool shown) {
    shown_ = shown;
    dirty_ = true;
  }
  // The session's areas now and the one under the pointer (-1: none).
  void Take(const std::vector<PanelArea>& areas, int32_t hovered);
  // Whether they look other than when they were last drawn.
  bool Changed() const { return shown_ && dirty_; }
  // Over the gauge shown at `gauge` (the renderer's pixels), `scale`
  // renderer pixels to a gauge pixel.
  void Draw(SDL_Renderer* renderer, const SDL_Rect& gauge, double scale);

 private:
  bool shown_ = false;
  bool dirty_ = true;
  std::vector<PanelArea> areas_;
  int32_t hovered_ = -1;
  std::vector<OverlayTexture> labels_;
};

}  // namespace sim
