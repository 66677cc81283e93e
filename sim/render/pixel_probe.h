// Reading a drawn frame by structure rather than exact pixels, so that one
// reading holds on both GDI+ implementations (anti-aliased and aliased):
// how bright the brightest pixel of a small patch is, whatever its colour.
#pragma once

#include "render/frame_canvas.h"

namespace sim {

// The brightest colour channel, 0 to 255, of the pixels at most `reach`
// pixels from (x, y) on both axes; (x, y) is rounded to the nearest pixel.
int BrightestNear(FrameCanvas& canvas, double x, double y, int reach);

}  // namespace sim
