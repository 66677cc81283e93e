// The host's drawing of a gauge: a GDI+ bitmap of the gauge's size (or of a
// panel's scale of it), into which every update draws the elements the
// panel draws itself (texts, rectangles, bitmaps) and the module's frame of
// the custom-drawn element, each at its element's position, in the gauge's
// order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gauge/gauge_diagnostics.h"
#include "gauge/gauge_model.h"
#include "gauge/gauge_runtime.h"

namespace sim {

// What all the bitmaps of one gauge may hold together: its canvas, each
// bitmap file it draws (decoded once, however many elements use it) and
// the layers of its masks at the scale it is drawn. A gauge that needs
// more is refused, naming the figure, before anything is decoded.
constexpr uint64_t kGaugeBitmapBudget = uint64_t{512} << 20;  // bytes

class GaugePainter {
 public:
  struct Resources;  // the GDI+ objects, in the painter's source
  GaugePainter();
  ~GaugePainter();
  GaugePainter(const GaugePainter&) = delete;
  GaugePainter& operator=(const GaugePainter&) = delete;

  // The gauge's bitmap, and the bitmaps of its <Image> elements (one that
  // cannot be loaded is a warning and draws nothing). False with `error`
  // when GDI+ gives no bitmap of the gauge's size, or when the gauge needs
  // more than kGaugeBitmapBudget.
  bool Prepare(const GaugeModel& model, GaugeDiagnostics& diagnostics, std::string& error);
  // Draws from now on at `scale` times the gauge's size: the texts drawn at
  // that size, not enlarged afterwards. False with `error` (the bitmap as it
  // was) when GDI+ gives no bitmap of that size or the budget forbids it.
  bool SetScale(double scale, std::string& error);

  // Draws the gauge as the runtime's last update left it. `module` holds the
  // custom-drawn element's pixels (0xRRGGBB, top row first, the element's
  // size at the scale), empty when the module drew nothing.
  void Paint(const GaugeRuntime& runtime, const std::vector<uint32_t>& module);

  // What its bitmaps, masks and canvas hold now, in bytes, as the budget
  // counts them.
  uint64_t Bytes() const;
  // The bitmap's size: the gauge's at the scale.
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The gauge's pixels as 0xRRGGBB, top row first; a pixel; a PNG file.
  void ReadPixels(std::vector<uint32_t>& pixels) const;
  uint32_t Pixel(int32_t x, int32_t y) const;
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  bool MakeCanvas(int32_t width, int32_t height, double scale, std::string& error);
  // The layers of the masked elements at the scale.
  bool MakeLayers(std::string& error);
  // Empty when the gauge's bitmaps fit the budget at `scale`, else why not.
  std::string OverBudget(double scale) const;
  uint64_t BytesAt(double scale) const;
  void PaintElement(const GaugeRuntime& runtime, const GaugeElement& element, double x, double y,
                    const std::vector<uint32_t>& module);

  std::unique_ptr<Resources> resources_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t gaugeWidth_ = 0;
  int32_t gaugeHeight_ = 0;
  double scale_ = 1.0;
  std::string name_;  // the gauge's, for the messages
};

// A side of `side` gauge pixels at `scale`, in pixels: what the painter's
// bitmap and the custom-drawn element measure at that scale.
int32_t ScaledSide(int32_t side, double scale);

}  // namespace sim
