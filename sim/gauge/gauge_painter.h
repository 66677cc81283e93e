// The host's drawing of a gauge: a GDI+ bitmap of the gauge's size, into
// which every update draws the elements the panel draws itself (texts,
// rectangles, bitmaps) and the module's frame of the custom-drawn element,
// each at its element's position, in the gauge's order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gauge/gauge_diagnostics.h"
#include "gauge/gauge_model.h"
#include "gauge/gauge_runtime.h"

namespace sim {

class GaugePainter {
 public:
  GaugePainter();
  ~GaugePainter();
  GaugePainter(const GaugePainter&) = delete;
  GaugePainter& operator=(const GaugePainter&) = delete;

  // The gauge's bitmap, and the bitmaps of its <Image> elements (one that
  // cannot be loaded is a warning and draws nothing). False with `error`
  // when GDI+ gives no bitmap of the gauge's size.
  bool Prepare(const GaugeModel& model, GaugeDiagnostics& diagnostics, std::string& error);

  // Draws the gauge as the runtime's last update left it. `module` holds the
  // custom-drawn element's pixels (0xRRGGBB, top row first, the element's
  // size), empty when the module drew nothing.
  void Paint(const GaugeRuntime& runtime, const std::vector<uint32_t>& module);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The gauge's pixels as 0xRRGGBB, top row first; a pixel; a PNG file.
  void ReadPixels(std::vector<uint32_t>& pixels) const;
  uint32_t Pixel(int32_t x, int32_t y) const;
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  struct Resources;
  void PaintElement(const GaugeRuntime& runtime, const GaugeElement& element, double x, double y,
                    const std::vector<uint32_t>& module);

  std::unique_ptr<Resources> resources_;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace sim
