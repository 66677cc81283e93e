// What the gauge sets for a frame: the element's size, its drawing
// parameters and the zoom step panel variable; and running frames with
// them through the simulated host into a canvas.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/simulated_host.h"
#include "render/frame_canvas.h"

namespace sim {

struct FrameSettings {
  int32_t width = 626;
  int32_t height = 552;
  double zoomStep = 13.0;
  // Parameters by id 0 to 7; one left empty is not given by the gauge.
  std::optional<int32_t> brightness;
  std::optional<double> thickness;
  std::optional<double> bckThickness;
  std::optional<bool> rangeRings;
  std::optional<bool> sweep;
  std::optional<int32_t> labelPosition;
  std::optional<double> rangeFontSize;
  std::optional<double> labelFontSize;
};

// Writes the settings into the host's parameters and panel variables.
void ApplyFrameSettings(SimulatedHost& host, const FrameSettings& settings);
// Draws `frames` frames into the canvas; false when the host has no element.
bool RunFrames(SimulatedHost& host, FrameCanvas& canvas, const FrameSettings& settings,
               int32_t frames);

}  // namespace sim
