// Horizontal motion computed with GeographicLib on the WGS84 ellipsoid: each
// object follows the geodesic of its initial heading at its ground speed.
#pragma once

#include <memory>

#include "horizontal_motion.h"
#include "world/scenario.h"

namespace sim {

std::unique_ptr<HorizontalMotion> MakeGeodesicMotion(const Scenario& scenario);

}  // namespace sim
