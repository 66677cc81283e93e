/*
 * Keeps a block of text as a texture between frames: Show makes it again when an argument other
 * than the renderer differs from the last call's, and Draw copies it unscaled, so Show has to come
 * first.
 */
#include "window/overlay_texture.h"

#include <mutex>

#include "window/overlay_text.h"
#include "window/session_thread.h"

namespace sim {

void OverlayTexture::Show(SDL_Renderer* renderer, const std::vector<std::string>& lines,
                          uint32_t text, uint32_t box, int32_t maxWidth, bool fill) {
  // A null texture never matches, so after an empty picture or a failed creation the same
  // arguments are tried again.
  if (lines == lines_ && text == text_ && box == box_ && maxWidth == maxWidth_ && fill == fill_ &&
      texture_ != nullptr)
    return;
  fill_ = fill;
  lines_ = lines;
  text_ = text;
  box_ = box;
  maxWidth_ = maxWidth;
  texture_.reset();
  OverlayPicture picture;
  {
    std::lock_guard<std::mutex> drawing(HostDrawingLock());
    picture = DrawOverlayText(lines, text, box, maxWidth, fill);
  }
  width_ = picture.width;
  height_ = picture.height;
  if (picture.pixels.empty()) return;
  texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   width_, height_));
  if (texture_ == nullptr) return;
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
  // The pitch is in bytes, four to a pixel: a row 100 wide takes 400.
  SDL_UpdateTexture(texture_.get(), nullptr, picture.pixels.data(), width_ * 4);
}

void OverlayTexture::Draw(SDL_Renderer* renderer, int32_t x, int32_t y) const {
  if (texture_ == nullptr) return;
  const SDL_Rect where{x, y, width_, height_};
  SDL_RenderCopy(renderer, texture_.get(), nullptr, &where);
}

}  // namespace sim
