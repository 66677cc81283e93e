// The eight parameters of the custom-drawn element: declared to the host when
// an element is created, read from the host on every frame.
#pragma once

#include <array>
#include <cstdint>

#include "host/element_parameters.h"

namespace DrawingParameter {
constexpr int32_t kBrightness = 0;     // integer; kept, changes nothing drawn
constexpr int32_t kThickness = 1;      // number; altitude-band pen width, scope units
constexpr int32_t kBckThickness = 2;   // number; scope pen width, scope units
constexpr int32_t kRangeRings = 3;     // boolean; rings and spokes shown
constexpr int32_t kSweep = 4;          // boolean; sweep shown
constexpr int32_t kLabelPosition = 5;  // integer; placement of the data blocks
constexpr int32_t kRangeFontSize = 6;  // number; range-label font, points, first frame
constexpr int32_t kLabelFontSize = 7;  // number; data-block font, points, first frame
}  // namespace DrawingParameter

struct DrawingParameterDeclaration {
  const char* name;
  int32_t id;
  int32_t typeCode;
};

// In declaration order; the id of each row is its index.
constexpr std::array<DrawingParameterDeclaration, 8> kDrawingParameters = {{
    {"Brightness", DrawingParameter::kBrightness, ParameterType::kInteger},
    {"Thickness", DrawingParameter::kThickness, ParameterType::kNumber},
    {"BckThickness", DrawingParameter::kBckThickness, ParameterType::kNumber},
    {"RangeRings", DrawingParameter::kRangeRings, ParameterType::kBoolean},
    {"Sweep", DrawingParameter::kSweep, ParameterType::kBoolean},
    {"LabelPosition", DrawingParameter::kLabelPosition, ParameterType::kInteger},
    {"RangeFontSize", DrawingParameter::kRangeFontSize, ParameterType::kNumber},
    {"LabelFontSize", DrawingParameter::kLabelFontSize, ParameterType::kNumber},
}};
