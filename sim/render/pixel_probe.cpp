#include "render/pixel_probe.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sim {

int BrightestNear(FrameCanvas& canvas, double x, double y, int reach) {
  const int32_t cx = static_cast<int32_t>(std::lround(x));
  const int32_t cy = static_cast<int32_t>(std::lround(y));
  reach = std::clamp(reach, 0, 1024);
  std::vector<uint32_t> patch;
  canvas.ReadPixels(cx - reach, cy - reach, 2 * reach + 1, 2 * reach + 1, patch);
  int brightest = 0;
  for (const uint32_t colour : patch) {
    brightest = std::max({brightest, static_cast<int>(colour >> 16 & 0xFF),
                          static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour & 0xFF)});
  }
  return brightest;
}

}  // namespace sim
