// A picture of text laid over the window (window/overlay_text.h) as an SDL
// texture, made again only when its text or colours change.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "window/sdl_video.h"

namespace sim {

class OverlayTexture {
 public:
  // As DrawOverlayText draws them.
  void Show(SDL_Renderer* renderer, const std::vector<std::string>& lines, uint32_t text,
            uint32_t box, int32_t maxWidth, bool fill = false);
  void Draw(SDL_Renderer* renderer, int32_t x, int32_t y) const;
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

 private:
  std::vector<std::string> lines_;
  uint32_t text_ = 0;
  uint32_t box_ = 0;
  int32_t maxWidth_ = 0;
  bool fill_ = false;
  SdlOwned<SDL_Texture> texture_;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace sim
