// The drawing parameters of render and animate, taken from a gauge's
// custom-drawn element as the gauge runtime evaluates them, so that a
// preview draws the scope as that gauge would.
#pragma once

#include <string>

#include "host/simulated_host.h"
#include "render/frame_settings.h"

namespace sim {

// Fills every parameter the settings leave open (no command-line option)
// with the value the gauge's element gives it. The host's element must be
// created. False with `error` when the gauge cannot be read or has no
// custom-drawn element; its faults are printed on stderr.
bool TakeGaugeParameters(SimulatedHost& host, const std::string& gaugePath, FrameSettings& settings,
                         std::string& error);

}  // namespace sim
