// The watch: a panel beside the gauge that lists every variable the gauge
// reads or writes, its value and the session time it last changed, a
// changed value flashing for a moment; and a value typed into a local or
// aircraft variable's row, handed to the session as an events file's "set"
// line. Drawn by the window next to the gauge, never into its picture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "window/overlay_texture.h"
#include "window/panel_session.h"

namespace sim {

class WatchPanel {
 public:
  // Its width in the renderer's pixels.
  static constexpr int32_t kWidth = 400;

  bool Shown() const { return shown_; }
  // The height in the renderer's pixels that shows every row, up to a
  // screen's worth.
  int32_t WantedHeight() const;
  void Show(bool shown);
  // The session's variables now, at `now` on the wall: a row whose value
  // differs from before starts to flash.
  void Take(const std::vector<WatchedVariable>& rows, double now);
  // Whether the panel looks other than when it was last drawn.
  bool Changed(double now) const;
  // When a flash ends next, for the window to draw again then; a large
  // value for none.
  double NextChange(double now) const;
  void Draw(SDL_Renderer* renderer, const SDL_Rect& where, double now);

  // The row at a point of the renderer (inside the rectangle last drawn),
  // -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Scroll(int32_t rows);

  // Typing a value: into a settable row (false for another), or the next
  // settable row after the one being edited.
  bool Edit(int32_t row);
  bool EditNext();
  bool Editing() const { return editing_ >= 0; }
  void Type(const std::string& text);
  void Erase();
  void Cancel();
  // The line to hand to the session for the value typed ("set L:NAME 42"),
  // the edit ended; empty, with `error`, when it does not name a number.
  std::string Commit(std::string& error);
  // What the last set came to: shown under the rows until the next edit.
  void Said(const std::string& message, bool fault);

 private:
  struct Row {
    WatchedVariable variable;
    double flashUntil = 0.0;  // on the wall
    OverlayTexture name;
    OverlayTexture value;
  };
  int32_t FirstShown() const;

  bool shown_ = false;
  std::vector<Row> rows_;
  int32_t editing_ = -1;
  std::string typed_;
  std::string said_;
  bool fault_ = false;
  int32_t scroll_ = 0;
  SDL_Rect drawn_{0, 0, 0, 0};
  int32_t rowsTop_ = 0;  // where the first row shown was drawn
  int32_t rowsShown_ = 0;
  bool dirty_ = true;
  double drawnAt_ = 0.0;
  OverlayTexture header_;
  OverlayTexture footer_;
};

}  // namespace sim
