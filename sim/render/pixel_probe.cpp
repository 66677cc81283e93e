#include "render/pixel_probe.h"

#include <algorithm>
#include <cmath>

namespace sim {

int BrightestNear(FrameCanvas& canvas, double x, double y, int reach) {
  const int32_t cx = static_cast<int32_t>(std::lround(x));
  const int32_t cy = static_cast<int32_t>(std::lround(y));
  int brightest = 0;
  for (int32_t dy = -reach; dy <= reach; ++dy) {
    for (int32_t dx = -reach; dx <= reach; ++dx) {
      const uint32_t colour = canvas.Pixel(cx + dx, cy + dy);
      brightest = std::max({brightest, static_cast<int>(colour >> 16 & 0xFF),
                            static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour & 0xFF)});
    }
  }
  return brightest;
}

}  // namespace sim
