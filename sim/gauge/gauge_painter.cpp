#include "gauge/gauge_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "base/constants.h"
#include "base/file_paths.h"
#include "base/message_text.h"
#include "base/number_text.h"
#include "gauge/gauge_bitmap_file.h"
#include "gauge/gauge_gdiplus.h"
#include "render/frame_canvas.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace sim {

namespace {

constexpr INT kStringFormatNoWrap = 0x00001000;
constexpr uint32_t kLargestImageSide = kLargestBitmapSide;
constexpr int32_t kLargestCanvasSide = 16384;  // as the host's element canvases
constexpr ARGB kOpaque = 0xFF000000u;

// UTF-8, as the XML reader hands every text over whatever the file's
// encoding, to GDI+'s UTF-16, into `wide`, which keeps its room.
void ToWide(std::string_view text, std::u16string& units, std::basic_string<WCHAR>& wide) {
  Utf16FromUtf8(text, units);
  wide.assign(units.begin(), units.end());
}

std::basic_string<WCHAR> Wide(std::string_view text) {
  std::u16string units;
  std::basic_string<WCHAR> wide;
  ToWide(text, units, wide);
  return wide;
}

StringAlignment Alignment(TextAdjust adjust) {
  switch (adjust) {
    case TextAdjust::kCenter:
      return StringAlignmentCenter;
    case TextAdjust::kEnd:
      return StringAlignmentFar;
    case TextAdjust::kStart:
      break;
  }
  return StringAlignmentNear;
}

// The font's height in pixels: as the gauge gives it (FSX's FontHeight),
// else the box's height, but no more than lets Length characters of an
// average width fill the box's width.
REAL FontPixels(const GaugeText& text) {
  if (text.fontHeight > 0.0) return static_cast<REAL>(std::clamp(text.fontHeight, 1.0, 1024.0));
  double size = 0.75 * text.height;
  if (text.length > 0) size = std::min(size, 1.6 * text.width / text.length);
  return static_cast<REAL>(std::clamp(size, 1.0, 1024.0));
}

}  // namespace

struct GaugePainter::Resources {
  struct TextFont {
    GpFontFamily* family = nullptr;
    GpFont* font = nullptr;
    GpStringFormat* format = nullptr;
  };
  // A bitmap file as the gauge draws it, decoded once for every element
  // that names it with the same treatment of black and alpha.
  struct Bitmap {
    const GaugeImage* first = nullptr;  // the first element to name it
    SourcePosition place;               // and where, for the warnings
    std::string problem;                // what keeps it from being drawn
    std::vector<uint32_t> pixels;       // ARGB, the image's own copy
    GpBitmap* bitmap = nullptr;
    int32_t width = 0;  // as its header declares them, then as decoded
    int32_t height = 0;
  };
  using BitmapKey = std::tuple<std::string, bool, bool>;  // path, black is clear, alpha

  ~Resources() {
    for (auto& [text, font] : fonts) {
      if (font.format != nullptr) GdipDeleteStringFormat(font.format);
      if (font.font != nullptr) GdipDeleteFont(font.font);
      if (font.family != nullptr) GdipDeleteFontFamily(font.family);
    }
    for (auto& [key, bitmap] : files) {
      if (bitmap.bitmap != nullptr) GdipDisposeImage(bitmap.bitmap);
    }
    for (auto& [element, layer] : layers) layer.Release();
    if (matrix != nullptr) GdipDeleteMatrix(matrix);
    if (graphics != nullptr) GdipDeleteGraphics(graphics);
    if (canvas != nullptr) GdipDisposeImage(canvas);
  }

  // An element drawn through its mask: its parts go into `bitmap` (the
  // mask's rectangle of the canvas), which is laid onto the canvas where
  // the mask lets them show.
  struct MaskLayer {
    double x = 0.0;  // the element's place in the gauge
    double y = 0.0;
    const GaugeImage* mask = nullptr;
    GpBitmap* bitmap = nullptr;
    GpGraphics* graphics = nullptr;
    GpBitmap* shown = nullptr;  // what of it shows, laid onto the canvas
    int32_t left = 0;           // in canvas pixels
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> coverage;  // how much of each pixel shows, 0 to 255
    std::vector<uint32_t> drawn;    // the layer's pixels, when laying it on
    void Release() {
      if (graphics != nullptr) GdipDeleteGraphics(graphics);
      if (bitmap != nullptr) GdipDisposeImage(bitmap);
      if (shown != nullptr) GdipDisposeImage(shown);
      graphics = nullptr;
      bitmap = nullptr;
      shown = nullptr;
    }
  };

  GpBitmap* canvas = nullptr;
  GpGraphics* graphics = nullptr;
  GpMatrix* matrix = nullptr;  // the transform of the part being drawn
  std::map<const GaugeText*, TextFont> fonts;
  std::map<BitmapKey, Bitmap> files;
  std::map<const GaugeImage*, Bitmap*> images;  // each image's file
  // A text on its way to GDI+, kept between frames.
  std::u16string units;
  std::basic_string<WCHAR> wide;
  std::map<const GaugeElement*, MaskLayer> layers;
  std::vector<PointF> points;  // of the shape being drawn
};

GaugePainter::GaugePainter() = default;
GaugePainter::~GaugePainter() = default;

namespace {

GpFontFamily* FamilyFor(const GaugeText& text) {
  GpFontFamily* family = nullptr;
  const std::basic_string<WCHAR> name = Wide(text.fixed ? "Courier New" : text.font);
  if (GdipCreateFontFamilyFromName(name.c_str(), nullptr, &family) == Ok && family != nullptr)
    return family;
  static const WCHAR kTahoma[] = {'T', 'a', 'h', 'o', 'm', 'a', 0};
  if (GdipCreateFontFamilyFromName(kTahoma, nullptr, &family) == Ok && family != nullptr)
    return family;
  if (GdipGetGenericFontFamilySansSerif(&family) == Ok) return family;
  return nullptr;
}

struct Placed {
  const GaugeElement* element;
  double x;
  double y;
};

// Every part of the element and of those inside it, and every element with
// its place in the gauge.
void Collect(const GaugeElement& element, double x, double y, std::vector<const GaugePart*>& parts,
             std::vector<Placed>& elements) {
  elements.push_back(Placed{&element, x, y});
  for (const GaugePart& part : element.parts) {
    parts.push_back(&part);
    if (part.kind == GaugePart::Kind::kElement)
      Collect(*part.element, x + part.element->x, y + part.element->y, parts, elements);
    if (part.kind == GaugePart::Kind::kSelect) {
      for (const GaugeCase& option : part.select.cases)
        Collect(*option.content, x, y, parts, elements);
    }
  }
}

// A gauge's bitmap, as the panel keeps it: its own ARGB copy, black made
// clear where the image asks for it. False with a warning at the first
// element that names it when it cannot be had; its header was checked.
// The bitmap decoded: from the file at its path, or from the bytes of its
// file among `source` (the gauge's folder or archive); null when GDI+
// cannot decode it.
GpBitmap* DecodeBitmap(const GaugeImage& image, const GaugeFiles* source, std::string& reason) {
  GpBitmap* file = nullptr;
  if (source != nullptr) {
    std::string bytes;
    if (!source->Read(image.path, bytes, reason)) return nullptr;
    file = static_cast<GpBitmap*>(DecodeImageBytes(bytes));
  } else {
    // The path is UTF-8, as the host keeps every path.
    const std::u16string units = Utf16FromUtf8(image.path);
    const std::basic_string<WCHAR> path(units.begin(), units.end());
    if (GdipCreateBitmapFromFile(path.c_str(), &file) != Ok) file = nullptr;
  }
  if (file == nullptr) reason = "GDI+ cannot decode it";
  return file;
}

bool LoadBitmap(GaugePainter::Resources::Bitmap& loaded, const GaugeFiles* source,
                GaugeDiagnostics& diagnostics) {
  const GaugeImage& image = *loaded.first;
  const SourcePosition place = loaded.place;
  std::vector<uint32_t>& pixels = loaded.pixels;
  std::string reason;
  GpBitmap* file = DecodeBitmap(image, source, reason);
  if (file == nullptr) {
    diagnostics.Warning(
        place, "cannot load the bitmap " + Quoted(image.name) + " (" + image.path + "): " + reason);
    return false;
  }
  UINT fileWidth = 0;
  UINT fileHeight = 0;
  GdipGetImageWidth(file, &fileWidth);
  GdipGetImageHeight(file, &fileHeight);
  if (fileWidth == 0 || fileHeight == 0 || fileWidth > kLargestImageSide ||
      fileHeight > kLargestImageSide) {
    diagnostics.Warning(place, "the bitmap " + image.name + " is not 1 to 4096 pixels a side");
    GdipDisposeImage(file);
    return false;
  }
  const int32_t width = static_cast<int32_t>(fileWidth);
  const int32_t height = static_cast<int32_t>(fileHeight);
  loaded.width = width;
  loaded.height = height;
  pixels.assign(static_cast<size_t>(width) * height, 0u);
  const bool read = ReadBitmapPixels(file, 0, 0, width, height, pixels.data());
  GdipDisposeImage(file);
  if (!read) {
    diagnostics.Warning(place, "cannot load the bitmap " + Quoted(image.name) + " (" + image.path +
                                   "): GDI+ cannot read its pixels");
    return false;
  }
  if (image.blackIsClear) {
    for (uint32_t& color : pixels) {
      if ((color & 0x00FFFFFF) == 0) color = 0;
    }
  } else if (!image.alpha) {
    for (uint32_t& color : pixels) color |= kOpaque;
  }
  GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                            reinterpret_cast<BYTE*>(pixels.data()), &loaded.bitmap);
  return loaded.bitmap != nullptr;
}

// The canvas pixels of a mask's layer: the mask's rectangle at the scale,
// within the canvas of `width` by `height`.
struct LayerRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

LayerRect PlaceLayer(double x, double y, int32_t maskWidth, int32_t maskHeight, double scale,
                     int32_t width, int32_t height) {
  const double left = std::floor(x * scale);
  const double top = std::floor(y * scale);
  const double right = std::ceil((x + maskWidth) * scale);
  const double bottom = std::ceil((y + maskHeight) * scale);
  LayerRect rect;
  rect.left = static_cast<int32_t>(std::clamp(left, 0.0, static_cast<double>(width)));
  rect.top = static_cast<int32_t>(std::clamp(top, 0.0, static_cast<double>(height)));
  rect.width = static_cast<int32_t>(std::clamp(right, 0.0, static_cast<double>(width))) - rect.left;
  rect.height =
      static_cast<int32_t>(std::clamp(bottom, 0.0, static_cast<double>(height))) - rect.top;
  return rect;
}

// What each pixel costs the process, as measured with libgdiplus: the
// canvas and the copy of its pixels that a picture is read into; a bitmap
// file's copy and GDI+'s decoding of it; a mask's layer, its bitmap, what
// shows of it, its pixels as drawn, its coverage and cairo's surfaces.
constexpr uint64_t kCanvasBytesPerPixel = 8;
constexpr uint64_t kBitmapBytesPerPixel = 8;
constexpr uint64_t kLayerBytesPerPixel = 20;

std::string Megabytes(uint64_t bytes) {
  return std::to_string((bytes + (1u << 20) - 1) >> 20);
}

// Sets the transform that draws a part of an element: the element's pivot
// at `pivotX`, `pivotY` (gauge pixels), turned `degrees` clockwise, then
// moved by `moveX`, `moveY` in the turned frame, at `scale`, less the
// canvas pixel `left`, `top` where the target starts. Unturned, the
// place is whole canvas pixels, so that bitmaps stay crisp.
void SetPartTransform(GpGraphics* graphics, GpMatrix* matrix, double scale, double pivotX,
                      double pivotY, double degrees, double moveX, double moveY, int32_t left,
                      int32_t top) {
  const double turn = std::fmod(degrees, 360.0);
  const bool turned = std::isfinite(turn) && turn != 0.0;
  const double radians = turned ? turn * kPi / 180.0 : 0.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  double dx = scale * (pivotX + moveX * c - moveY * s) - left;
  double dy = scale * (pivotY + moveX * s + moveY * c) - top;
  if (!turned) {
    dx = std::round(dx);
    dy = std::round(dy);
  }
  GdipSetMatrixElements(matrix, static_cast<REAL>(scale * c), static_cast<REAL>(scale * s),
                        static_cast<REAL>(-scale * s), static_cast<REAL>(scale * c),
                        static_cast<REAL>(dx), static_cast<REAL>(dy));
  GdipSetWorldTransform(graphics, matrix);
}

}  // namespace

namespace {

// Lays the layer onto the canvas where its mask lets it show: its pixels
// made as clear as the mask is there, drawn over the canvas. (The canvas
// itself is only drawn on: GDI+ blends, and libgdiplus loses a write to a
// bitmap whose pixels were read through a lock before.)
void LayOn(GaugePainter::Resources::MaskLayer& layer, GpGraphics* graphics, GpMatrix* matrix) {
  if (!ReadBitmapPixels(layer.bitmap, 0, 0, layer.width, layer.height, layer.drawn.data())) return;
  for (size_t i = 0; i < layer.drawn.size(); ++i) {
    const uint32_t alpha = ((layer.drawn[i] >> 24) * layer.coverage[i] + 127) / 255;
    layer.drawn[i] = (layer.drawn[i] & 0x00FFFFFFu) | alpha << 24;
  }
  if (!WriteBitmapPixels(layer.shown, 0, 0, layer.width, layer.height, layer.drawn.data(),
                         layer.width, 0))
    return;
  SetPartTransform(graphics, matrix, 1.0, layer.left, layer.top, 0.0, 0.0, 0.0, 0, 0);
  GdipDrawImageRectI(graphics, layer.shown, 0, 0, layer.width, layer.height);
}

// A shape in the frame the graphics' transform gives, its corner at 0,0.
void PaintShape(GpGraphics* graphics, const GaugeShape& shape, const GaugeShape::Colors& colors,
                std::vector<PointF>& points) {
  using Shape = GaugeShape::Shape;
  const REAL width = static_cast<REAL>(shape.width);
  const REAL height = static_cast<REAL>(shape.height);
  points.clear();
  for (const auto& [px, py] : shape.points)
    points.push_back(PointF{static_cast<REAL>(px), static_cast<REAL>(py)});
  const INT count = static_cast<INT>(points.size());
  if (colors.fill && shape.shape != Shape::kLine && shape.shape != Shape::kPolyline) {
    GpSolidFill* fill = nullptr;
    if (GdipCreateSolidFill(kOpaque | *colors.fill, &fill) == Ok) {
      if (shape.shape == Shape::kRectangle) GdipFillRectangle(graphics, fill, 0, 0, width, height);
      if (shape.shape == Shape::kEllipse) GdipFillEllipse(graphics, fill, 0, 0, width, height);
      if (shape.shape == Shape::kPolygon && count >= 3)
        GdipFillPolygon(graphics, fill, points.data(), count, FillModeAlternate);
      GdipDeleteBrush(fill);
    }
  }
  if (!colors.line || !(shape.lineWidth > 0.0)) return;
  GpSolidFill* line = nullptr;
  GpPen* pen = nullptr;
  if (GdipCreateSolidFill(kOpaque | *colors.line, &line) == Ok &&
      GdipCreatePen2(line, static_cast<REAL>(shape.lineWidth), UnitPixel, &pen) == Ok) {
    switch (shape.shape) {
      case Shape::kRectangle:
        GdipDrawRectangle(graphics, pen, 0, 0, width, height);
        break;
      case Shape::kEllipse:
        GdipDrawEllipse(graphics, pen, 0, 0, width, height);
        break;
      case Shape::kPolygon:
        if (count >= 3) GdipDrawPolygon(graphics, pen, points.data(), count);
        break;
      case Shape::kLine:
      case Shape::kPolyline:
        for (INT i = 0; i + 1 < count; ++i)
          GdipDrawLine(graphics, pen, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y);
        break;
    }
  }
  if (pen != nullptr) GdipDeletePen(pen);
  if (line != nullptr) GdipDeleteBrush(line);
}

}  // namespace

bool GaugePainter::Prepare(const GaugeModel& model, GaugeDiagnostics& diagnostics,
                           std::string& error) {
  StartHostGdiplus();
  resources_ = std::make_unique<Resources>();
  gaugeWidth_ = model.width;
  gaugeHeight_ = model.height;
  name_ = model.name;
  std::vector<const GaugePart*> parts;
  std::vector<Placed> elements;
  Collect(model.root, 0.0, 0.0, parts, elements);
  // Each file once, however many elements name it; one whose header is
  // wrong is a warning at the first of them.
  auto fileOf = [&](const GaugeImage& image, SourcePosition place) -> Resources::Bitmap* {
    if (image.path.empty()) return nullptr;  // not found, as reading the gauge said
    auto [entry, added] = resources_->files.try_emplace(
        Resources::BitmapKey{image.path, image.blackIsClear, image.alpha});
    Resources::Bitmap& file = entry->second;
    if (added) {
      file.first = &image;
      file.place = place;
      file.problem = BitmapFileProblem(model.files.get(), image.path, file.width, file.height);
      if (!file.problem.empty())
        diagnostics.Warning(place, "cannot load the bitmap " + Quoted(image.name) + " (" +
                                       image.path + "): " + file.problem);
    }
    return file.problem.empty() ? &file : nullptr;
  };
  for (const GaugePart* part : parts) {
    if (part->kind == GaugePart::Kind::kText) {
      Resources::TextFont font;
      font.family = FamilyFor(part->text);
      if (font.family != nullptr)
        GdipCreateFont(font.family, FontPixels(part->text), 0, UnitPixel, &font.font);
      GdipCreateStringFormat(part->text.multiline ? 0 : kStringFormatNoWrap, 0, &font.format);
      if (font.format != nullptr) {
        GdipSetStringFormatAlign(font.format, Alignment(part->text.adjust));
        GdipSetStringFormatLineAlign(font.format, Alignment(part->text.verticalAdjust));
      }
      resources_->fonts[&part->text] = font;
    } else if (part->kind == GaugePart::Kind::kImage) {
      if (Resources::Bitmap* file = fileOf(part->image, part->place))
        resources_->images[&part->image] = file;
    }
  }
  for (const Placed& placed : elements) {
    if (!placed.element->mask) continue;
    const GaugeMask& mask = *placed.element->mask;
    Resources::Bitmap* file = fileOf(mask.image, mask.place);
    if (file == nullptr) continue;
    resources_->images[&mask.image] = file;
    Resources::MaskLayer& layer = resources_->layers[placed.element];
    layer.x = placed.x;
    layer.y = placed.y;
    layer.mask = &mask.image;
  }
  // The sizes the headers declare decide before anything is decoded.
  error = OverBudget(scale_);
  if (!error.empty()) return false;
  for (auto& [key, file] : resources_->files) {
    if (file.problem.empty() && !LoadBitmap(file, model.files.get(), diagnostics))
      file.problem = "not decoded";
  }
  // A mask that cannot be had leaves its element drawn unmasked.
  for (auto layer = resources_->layers.begin(); layer != resources_->layers.end();) {
    if (resources_->images[layer->second.mask]->bitmap == nullptr)
      layer = resources_->layers.erase(layer);
    else
      ++layer;
  }
  error = OverBudget(scale_);
  if (!error.empty()) return false;
  return MakeCanvas(ScaledSide(gaugeWidth_, scale_), ScaledSide(gaugeHeight_, scale_), scale_,
                    error) &&
         MakeLayers(error);
}

uint64_t GaugePainter::Bytes() const {
  return resources_ == nullptr ? 0 : BytesAt(scale_);
}

std::string GaugePainter::OverBudget(double scale) const {
  const uint64_t bytes = BytesAt(scale);
  if (bytes <= kGaugeBitmapBudget) return "";
  std::string at;
  if (scale != 1.0) at = " at the scale " + NumberText(scale);
  return "the gauge " + Quoted(name_) + " needs " + Megabytes(bytes) +
         " MB for its bitmaps and masks" + at + ", more than the " + Megabytes(kGaugeBitmapBudget) +
         " MB a gauge may have";
}

uint64_t GaugePainter::BytesAt(double scale) const {
  const int32_t width = ScaledSide(gaugeWidth_, scale);
  const int32_t height = ScaledSide(gaugeHeight_, scale);
  uint64_t bytes =
      kCanvasBytesPerPixel * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  for (const auto& [key, file] : resources_->files) {
    if (file.problem.empty())
      bytes += kBitmapBytesPerPixel * static_cast<uint64_t>(file.width) *
               static_cast<uint64_t>(file.height);
  }
  for (const auto& [element, layer] : resources_->layers) {
    const Resources::Bitmap& mask = *resources_->images.at(layer.mask);
    const LayerRect rect =
        PlaceLayer(layer.x, layer.y, mask.width, mask.height, scale, width, height);
    if (rect.width > 0 && rect.height > 0)
      bytes += kLayerBytesPerPixel * static_cast<uint64_t>(rect.width) *
               static_cast<uint64_t>(rect.height);
  }
  return bytes;
}

bool GaugePainter::MakeLayers(std::string& error) {
  for (auto& [element, layer] : resources_->layers) {
    layer.Release();
    const Resources::Bitmap& mask = *resources_->images.at(layer.mask);
    const LayerRect rect =
        PlaceLayer(layer.x, layer.y, mask.width, mask.height, scale_, width_, height_);
    layer.left = rect.left;
    layer.top = rect.top;
    layer.width = rect.width;
    layer.height = rect.height;
    if (layer.width <= 0 || layer.height <= 0) continue;  // the mask shows nothing of the gauge
    if (GdipCreateBitmapFromScan0(layer.width, layer.height, 0, PixelFormat32bppARGB, nullptr,
                                  &layer.bitmap) != Ok ||
        GdipGetImageGraphicsContext(layer.bitmap, &layer.graphics) != Ok ||
        GdipCreateBitmapFromScan0(layer.width, layer.height, 0, PixelFormat32bppARGB, nullptr,
                                  &layer.shown) != Ok) {
      layer.Release();
      error = "GDI+ made no bitmap of " + std::to_string(layer.width) + "x" +
              std::to_string(layer.height) + " pixels for a mask";
      return false;
    }
    GdipSetTextRenderingHint(layer.graphics, TextRenderingHintAntiAlias);
    const size_t count = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
    layer.drawn.assign(count, 0u);
    layer.coverage.assign(count, 0u);
    // The mask drawn at the scale once: what shows of each pixel.
    GdipGraphicsClear(layer.graphics, 0);
    SetPartTransform(layer.graphics, resources_->matrix, scale_, layer.x, layer.y, 0.0, 0.0, 0.0,
                     layer.left, layer.top);
    GdipDrawImageRectI(layer.graphics, mask.bitmap, 0, 0, mask.width, mask.height);
    if (ReadBitmapPixels(layer.bitmap, 0, 0, layer.width, layer.height, layer.drawn.data())) {
      for (size_t i = 0; i < count; ++i)
        layer.coverage[i] = static_cast<uint8_t>(layer.drawn[i] >> 24);
    }
  }
  return true;
}

bool GaugePainter::MakeCanvas(int32_t width, int32_t height, double scale, std::string& error) {
  GpBitmap* canvas = nullptr;
  GpGraphics* graphics = nullptr;
  if (width > kLargestCanvasSide || height > kLargestCanvasSide ||
      GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &canvas) != Ok ||
      GdipGetImageGraphicsContext(canvas, &graphics) != Ok) {
    if (canvas != nullptr) GdipDisposeImage(canvas);
    error = "GDI+ made no bitmap of " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels for the gauge";
    return false;
  }
  if (resources_->matrix == nullptr && GdipCreateMatrix(&resources_->matrix) != Ok) {
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(canvas);
    error = "GDI+ made no matrix for the gauge";
    return false;
  }
  if (resources_->graphics != nullptr) GdipDeleteGraphics(resources_->graphics);
  if (resources_->canvas != nullptr) GdipDisposeImage(resources_->canvas);
  resources_->canvas = canvas;
  resources_->graphics = graphics;
  GdipSetTextRenderingHint(graphics, TextRenderingHintAntiAlias);
  // Everything is placed in gauge pixels; the transform makes them the
  // bitmap's, so that text and lines are drawn at the size they are shown.
  GdipScaleWorldTransform(graphics, static_cast<REAL>(scale), static_cast<REAL>(scale),
                          MatrixOrderPrepend);
  width_ = width;
  height_ = height;
  scale_ = scale;
  return true;
}

bool GaugePainter::SetScale(double scale, std::string& error) {
  if (!(scale > 0.0) || resources_ == nullptr) {
    error = "no gauge to draw at that scale";
    return false;
  }
  error = OverBudget(scale);
  if (!error.empty()) return false;
  return MakeCanvas(ScaledSide(gaugeWidth_, scale), ScaledSide(gaugeHeight_, scale), scale,
                    error) &&
         MakeLayers(error);
}

int32_t ScaledSide(int32_t side, double scale) {
  const double scaled = std::round(side * scale);
  if (!(scaled >= 1.0)) return 1;
  return scaled > kLargestCanvasSide + 1.0 ? kLargestCanvasSide + 1 : static_cast<int32_t>(scaled);
}

void GaugePainter::Paint(const GaugeRuntime& runtime, const std::vector<uint32_t>& module) {
  if (resources_ == nullptr || resources_->graphics == nullptr) return;
  // Black through one lock of the pixels, a fraction of what a clear of the
  // graphics costs under Wine.
  if (!FillOpaquePixels(resources_->canvas, 0, 0, width_, height_, 0))
    GdipGraphicsClear(resources_->graphics, kOpaque);
  PaintElement(runtime, runtime.Model().root, 0.0, 0.0, module);
}

void GaugePainter::PaintElement(const GaugeRuntime& runtime, const GaugeElement& element, double x,
                                double y, const std::vector<uint32_t>& module) {
  if (!runtime.Shown(element)) return;
  // The element's own parts go into its mask's layer, when it has one.
  GpGraphics* graphics = resources_->graphics;
  int32_t left = 0;
  int32_t top = 0;
  Resources::MaskLayer* layer = nullptr;
  double pivotX = x;
  double pivotY = y;
  if (element.mask) {
    auto found = resources_->layers.find(&element);
    if (found != resources_->layers.end()) {
      layer = &found->second;
      if (layer->graphics == nullptr) return;  // the mask lies outside the gauge
      graphics = layer->graphics;
      left = layer->left;
      top = layer->top;
      GdipGraphicsClear(graphics, 0);
    }
    pivotX += element.mask->image.axisX;
    pivotY += element.mask->image.axisY;
  }
  const GaugeRuntime::Pose pose = runtime.PoseOf(element);
  for (const GaugePart& part : element.parts) {
    if (part.kind != GaugePart::Kind::kElement && part.kind != GaugePart::Kind::kSelect &&
        part.kind != GaugePart::Kind::kCustomDraw) {
      double degrees = pose.degrees;
      double moveX = pose.shiftX;
      double moveY = pose.shiftY;
      if (part.kind == GaugePart::Kind::kImage) {
        if (element.rotate) degrees -= part.image.pointsTo;
        moveX -= part.image.axisX;
        moveY -= part.image.axisY;
      }
      SetPartTransform(graphics, resources_->matrix, scale_, pivotX, pivotY, degrees, moveX, moveY,
                       left, top);
    }
    switch (part.kind) {
      case GaugePart::Kind::kElement:
        PaintElement(runtime, *part.element, x + part.element->x, y + part.element->y, module);
        break;
      case GaugePart::Kind::kSelect:
        if (const GaugeElement* chosen = runtime.ChosenCase(part.select))
          PaintElement(runtime, *chosen, x, y, module);
        break;
      case GaugePart::Kind::kText: {
        const GaugeText& text = part.text;
        const RectF box{0, 0, static_cast<REAL>(text.width), static_cast<REAL>(text.height)};
        uint32_t color = text.color;
        std::optional<uint32_t> background = text.background;
        for (const ScriptedColor& scripted : text.scriptedColors) {
          const std::optional<uint32_t> value = runtime.ColorOf(scripted);
          if (scripted.target == ScriptedColor::Target::kBackground)
            background = value;
          else if (value)
            color = *value;
        }
        if (background) {
          GpSolidFill* fill = nullptr;
          if (GdipCreateSolidFill(kOpaque | *background, &fill) == Ok) {
            GdipFillRectangle(graphics, fill, box.X, box.Y, box.Width, box.Height);
            GdipDeleteBrush(fill);
          }
        }
        auto font = resources_->fonts.find(&text);
        if (font == resources_->fonts.end() || font->second.font == nullptr) break;
        std::basic_string<WCHAR>& wide = resources_->wide;
        ToWide(runtime.Shown(text), resources_->units, wide);
        if (!text.multiline && !text.formatted)
          std::replace(wide.begin(), wide.end(), WCHAR('\n'), WCHAR(' '));
        GpSolidFill* brush = nullptr;
        if (GdipCreateSolidFill(kOpaque | color, &brush) != Ok) break;
        GdipDrawString(graphics, wide.c_str(), static_cast<INT>(wide.size()), font->second.font,
                       &box, font->second.format, brush);
        GdipDeleteBrush(brush);
        break;
      }
      case GaugePart::Kind::kShape: {
        GaugeShape::Colors colors{part.shape.lineColor, part.shape.fillColor};
        for (const ScriptedColor& scripted : part.shape.scriptedColors) {
          if (scripted.target == ScriptedColor::Target::kFill)
            colors.fill = runtime.ColorOf(scripted);
          else
            colors.line = runtime.ColorOf(scripted);
        }
        PaintShape(graphics, part.shape, colors, resources_->points);
        break;
      }
      case GaugePart::Kind::kImage: {
        auto image = resources_->images.find(&part.image);
        if (image == resources_->images.end() || image->second->bitmap == nullptr) break;
        GdipDrawImageRectI(graphics, image->second->bitmap, 0, 0, image->second->width,
                           image->second->height);
        break;
      }
      case GaugePart::Kind::kCustomDraw: {
        const GaugeCustomDraw& draw = part.customDraw;
        if (&draw != runtime.CustomDraw()) break;
        // The module drew at the scale already: its pixels go in one to one.
        const int32_t width = ScaledSide(draw.width, scale_);
        const int32_t height = ScaledSide(draw.height, scale_);
        if (module.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) break;
        // The module's frame is opaque: copied into the gauge's bitmap
        // through one lock, the part inside the gauge, which is what drawing
        // it as an image gives, at a fraction of the cost under Wine.
        if (!(std::fabs(x) < 1e9 && std::fabs(y) < 1e9)) break;
        const int64_t atX = static_cast<int64_t>(x * scale_);  // where the image would be drawn
        const int64_t atY = static_cast<int64_t>(y * scale_);
        const int64_t left = std::max<int64_t>(atX, 0);
        const int64_t top = std::max<int64_t>(atY, 0);
        const int64_t right = std::min<int64_t>(atX + width, width_);
        const int64_t bottom = std::min<int64_t>(atY + height, height_);
        if (left >= right || top >= bottom) break;
        WriteOpaquePixels(resources_->canvas, static_cast<int32_t>(left), static_cast<int32_t>(top),
                          static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top),
                          module.data() + static_cast<size_t>(top - atY) * width +
                              static_cast<size_t>(left - atX),
                          width);
        break;
      }
    }
  }
  if (layer != nullptr) LayOn(*layer, resources_->graphics, resources_->matrix);
}

void GaugePainter::ReadPixels(std::vector<uint32_t>& pixels) const {
  pixels.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  if (resources_ == nullptr ||
      !ReadBitmapPixels(resources_->canvas, 0, 0, width_, height_, pixels.data()))
    return;
  for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
}

uint32_t GaugePainter::Pixel(int32_t x, int32_t y) const {
  if (resources_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  ARGB color = 0;
  GdipBitmapGetPixel(resources_->canvas, x, y, &color);
  return color & 0x00FFFFFF;
}

bool GaugePainter::SavePng(const std::string& path, std::string& error) const {
  if (resources_ == nullptr || resources_->canvas == nullptr) {
    error = "no gauge drawn";
    return false;
  }
  return SaveImageAsPng(resources_->canvas, path, error);
}

}  // namespace sim
