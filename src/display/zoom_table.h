// The zoom steps of the scope: displayed range and ring spacing of each.
#pragma once

#include <array>
#include <cstdint>

struct ZoomStepRow {
  double rangeNm;        // distance from the centre to the top and bottom edges
  double ringSpacingNm;  // distance between range rings
};

constexpr int32_t kFirstZoomStep = 6;
constexpr int32_t kLastZoomStep = 20;

// Row z - 6 holds zoom step z.
constexpr std::array<ZoomStepRow, kLastZoomStep - kFirstZoomStep + 1> ZoomTable = {{
    {1.0, 0.5},      // 6
    {1.5, 0.5},      // 7
    {2.0, 0.5},      // 8
    {3.5, 1.0},      // 9
    {5.0, 1.0},      // 10
    {10.0, 2.0},     // 11
    {15.0, 5.0},     // 12
    {20.0, 5.0},     // 13
    {35.0, 10.0},    // 14
    {50.0, 10.0},    // 15
    {100.0, 20.0},   // 16
    {150.0, 50.0},   // 17
    {200.0, 50.0},   // 18
    {350.0, 50.0},   // 19
    {500.0, 100.0},  // 20
}};

// The row of a zoom step, or null below the first step: the scope is then
// not drawn. Steps above the last draw as the last, the widest range.
inline const ZoomStepRow* ZoomTableRow(int32_t zoomStep) {
  if (zoomStep < kFirstZoomStep) return nullptr;
  if (zoomStep > kLastZoomStep) zoomStep = kLastZoomStep;
  return &ZoomTable[static_cast<size_t>(zoomStep - kFirstZoomStep)];
}
