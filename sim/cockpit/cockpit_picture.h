// The composition of a panel window's picture: its background bitmap
// stretched to the window, gauges laid into their places over it (the black
// of a gauge's picture showing what lies below, as the simulator draws
// them), the outline of a gauge not found, and windows over the main one.
// Pixels are 0xRRGGBB, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// A rectangle of a window or of the picture, in its pixels.
struct Placement {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct Background {
  std::string path;  // the file found
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// The bitmap `name` of the panel folder `folder` (empty or ending in a
// separator), its name in any case, decoded by GDI+. False with the reason
// when it is not there, is no bitmap of 1 to 4096 pixels a side or cannot
// be decoded.
bool LoadBackground(const std::string& folder, const std::string& name, Background& background,
                    std::string& reason);
// `background` stretched over the whole of `pixels`, `width` by `height`.
void StretchInto(const Background& background, std::vector<uint32_t>& pixels, int32_t width,
                 int32_t height);
// A frame one pixel wide along the inside of `place` (a cross at its corner
// when it has no size), clipped to the window.
void DrawOutline(std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                 const Placement& place, uint32_t color);
// The gauge's picture (`gaugeWidth` by `gaugeHeight`) stretched into
// `place` of the window, its black (0,0,0) left out.
void LayGauge(const std::vector<uint32_t>& gauge, int32_t gaugeWidth, int32_t gaugeHeight,
              const Placement& place, std::vector<uint32_t>& window, int32_t width, int32_t height);
// A window's picture stretched into `place` of the panel's picture, all of
// it, black too.
void LayWindow(const std::vector<uint32_t>& window, int32_t windowWidth, int32_t windowHeight,
               const Placement& place, std::vector<uint32_t>& picture, int32_t width,
               int32_t height);

}  // namespace sim
