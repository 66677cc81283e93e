// Text the window lays over the gauge (the status line, tooltips, the list
// of keys), drawn with GDI+ into a picture of its own: the same text engine
// and font as the gauge, on both targets, and no font library besides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct OverlayPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
};

// `lines` in a box of `background` with `text` colour, at most `maxWidth`
// pixels wide (longer lines are cut); exactly `maxWidth` wide when `fill`,
// for boxes in columns. Empty when there is nothing to show.
OverlayPicture DrawOverlayText(const std::vector<std::string>& lines, uint32_t text,
                               uint32_t background, int32_t maxWidth, bool fill = false);

// `text` in lines that fit a box `maxWidth` pixels wide: broken at its
// line breaks, and at the last space before a line grows too wide; a word
// longer than a line is cut where the line ends.
std::vector<std::string> WrappedOverlayLines(const std::string& text, int32_t maxWidth);

}  // namespace sim
