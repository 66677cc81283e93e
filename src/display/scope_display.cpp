// The display's life and its frame.
//
// Sections: drawable widths and sizes, and reading a parameter; the
// display's resources (CreateResources, ReleaseResources); DrawFrame and its
// steps, in the order a frame runs them.
#include "display/scope_display.h"

#include <cmath>
#include <new>

#include "display/drawing_parameters.h"
#include "display/zoom_table.h"
#include "gdiplus_lifetime.h"
#include "host/number_conversion.h"
#include "host/panel_services.h"
#include "host/panel_variables.h"

namespace {

constexpr WCHAR kFontFamily[] = {'T', 'a', 'h', 'o', 'm', 'a', 0};
constexpr float kMeasureDashes[] = {1.0f, 4.0f};
constexpr float kMeasurePenWidth = 2.0f;
constexpr double kRangeFontPreset = 10.0;
constexpr double kLabelFontPreset = 6.0;
constexpr double kTrafficReach = 1.4;

// Pen widths come from the gauge. GDI+ is handed only widths it can draw:
// a width that is not a number or below 0 draws the thinnest line (width 0)
// and one beyond any element's reach is held at that reach.
constexpr float kWidestPen = 4096.0f;
float DrawablePenWidth(double width) {
  if (!(width > 0.0)) return 0.0f;
  if (width > kWidestPen) return kWidestPen;
  return static_cast<float>(width);
}

// Font sizes likewise: a size that is not a number or not above 0 makes
// no font (its text is then not drawn); a huge one is held at a size that
// still fits the element.
constexpr float kLargestFont = 1000.0f;
float DrawableFontSize(float size) {
  if (!(size > 0.0f)) return 0.0f;
  return size > kLargestFont ? kLargestFont : size;
}

// A host writes a boolean parameter as one byte, which need not be 0 or 1:
// it is read as a byte and any value other than 0 counts as true.
void ReadBoolParameter(DrawParameters* parameters, int32_t id, bool& field) {
  unsigned char raw = field ? 1 : 0;
  parameters->ReadBool(id, reinterpret_cast<bool*>(&raw));
  field = raw != 0;
}

// Differs, where a value that is not a number is never equal.
bool Differs(double value, double current) {
  return !(value == current);
}

}  // namespace

ScopeDisplay::ScopeDisplay() {
  screenPoints.fill(ScreenPoint{});
  gdiplusToken = GdiplusLifetime::Start();
  zoomStepId = PanelServices::NamedVariableId(PanelVariable::kZoomStep);
  traffic = new (std::nothrow) TrafficList();
}

ScopeDisplay::~ScopeDisplay() {
  delete traffic;
}

void ScopeDisplay::CreateResources(float rangeFontSize, float labelFontSize) {
  scopeBrush.Create(kScopeColor);
  markerBrush.Create(kMarkerColor);
  scopePen.Create(scopeBrush, DrawablePenWidth(bckThickness));
  for (int32_t band = 0; band < kBandCount; ++band) bandBrushes[band].Create(kBandColors[band]);
  for (int32_t band = 0; band < kBandCount; ++band)
    bandPens[band].Create(bandBrushes[band], DrawablePenWidth(thickness));
  measureBrush.Create(kMeasureColor);
  measurePen.Create(measureBrush, kMeasurePenWidth);
  measurePen.SetDashArray(kMeasureDashes, 2);
  const float rangeSize = DrawableFontSize(rangeFontSize);
  const float labelSize = DrawableFontSize(labelFontSize);
  if (rangeSize > 0.0f) rangeFont.Create(kFontFamily, rangeSize);
  if (labelSize > 0.0f) labelFont.Create(kFontFamily, labelSize);
  labelFormat.Create(0, graphics::StringFormat::kNeutralLanguage);
}

void ScopeDisplay::ReleaseResources() {
  graphics.Destroy();
  for (graphics::Pen& pen : bandPens) pen.Destroy();
  scopePen.Destroy();
  measurePen.Destroy();
  for (graphics::SolidBrush& brush : bandBrushes) brush.Destroy();
  scopeBrush.Destroy();
  markerBrush.Destroy();
  measureBrush.Destroy();
  rangeFont.Destroy();
  labelFont.Destroy();
  labelFormat.Destroy();
  GdiplusLifetime::End(gdiplusToken);
  gdiplusToken = 0;
}

int32_t ScopeDisplay::ReadZoomStep() const {
  return TruncateToInt32(PanelServices::ReadNamedVariable(zoomStepId));
}

// The frame, step by step. Each step below is one job: the parameters of
// this frame, the surface and its transform, the resources, the traffic,
// then the layers from the bottom up.
void ScopeDisplay::DrawFrame(HDC dc, int32_t width, int32_t height, DrawParameters* parameters) {
  // No surface, or nothing to draw on: the frame is skipped and the display
  // stays as it was for the next one.
  if (dc == nullptr || width <= 0 || height <= 0) return;

  const FrameParameters frame = ReadParameters(parameters);
  PrepareSurface(dc, width, height);
  UpdateResources(frame);
  ClearSurface();

  const ZoomStepRow* row = ZoomTableRow(ReadZoomStep());
  // Below the first zoom step the element stays black.
  if (row == nullptr) return;
  unitsPerNm = static_cast<float>(designHeight * 0.5f / row->rangeNm);

  RefreshTraffic(row->rangeNm);
  DrawLayers();
}

ScopeDisplay::FrameParameters ScopeDisplay::ReadParameters(DrawParameters* parameters) {
  FrameParameters frame;
  frame.brightness = brightness;
  frame.thickness = thickness;
  frame.bckThickness = bckThickness;
  frame.rangeFontSize = kRangeFontPreset;
  frame.labelFontSize = kLabelFontPreset;
  if (parameters == nullptr) return frame;
  parameters->ReadInteger(DrawingParameter::kBrightness, &frame.brightness);
  parameters->ReadNumber(DrawingParameter::kThickness, &frame.thickness);
  parameters->ReadNumber(DrawingParameter::kBckThickness, &frame.bckThickness);
  ReadBoolParameter(parameters, DrawingParameter::kRangeRings, rangeRings);
  ReadBoolParameter(parameters, DrawingParameter::kSweep, sweep);
  parameters->ReadInteger(DrawingParameter::kLabelPosition, &labelPosition);
  parameters->ReadNumber(DrawingParameter::kRangeFontSize, &frame.rangeFontSize);
  parameters->ReadNumber(DrawingParameter::kLabelFontSize, &frame.labelFontSize);
  return frame;
}

// A new device context gets a new surface; a new surface or a new element
// size gets the transform from the design space onto the element.
void ScopeDisplay::PrepareSurface(HDC dc, int32_t width, int32_t height) {
  if (dc != deviceContext) graphics.Destroy();
  if (!graphics.Exists()) {
    deviceContext = dc;
    graphics.CreateFromDC(dc);
    elementWidth = 0;
    elementHeight = 0;
  }
  if (width == elementWidth && height == elementHeight) return;
  elementWidth = width;
  elementHeight = height;
  graphics.ResetTransform();
  graphics.ScaleTransform(static_cast<float>(width) / designWidth,
                          static_cast<float>(height) / designHeight);
  graphics.TranslateTransform(designWidth * 0.5f, designHeight * 0.5f);
}

// The resources are made on the first frame, with its font sizes; later
// frames change only the pen widths, and only when they change.
void ScopeDisplay::UpdateResources(const FrameParameters& frame) {
  if (!resourcesCreated) {
    CreateResources(NarrowToFloat(frame.rangeFontSize), NarrowToFloat(frame.labelFontSize));
    resourcesCreated = true;
  }
  if (Differs(frame.thickness, thickness)) {
    thickness = frame.thickness;
    for (graphics::Pen& pen : bandPens) pen.SetWidth(DrawablePenWidth(thickness));
  }
  if (Differs(frame.bckThickness, bckThickness)) {
    bckThickness = frame.bckThickness;
    scopePen.SetWidth(DrawablePenWidth(bckThickness));
  }
  brightness = frame.brightness;
}

void ScopeDisplay::ClearSurface() {
  graphics.Clear(kBackground);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
}

// The list keeps the targets within a little more than the scope's range,
// so that a target entering the scope is already known.
void ScopeDisplay::RefreshTraffic(double rangeNm) {
  if (traffic == nullptr) return;
  traffic->SetRange(static_cast<float>(rangeNm * kTrafficReach));
  traffic->Refresh();
}

void ScopeDisplay::DrawLayers() {
  if (rangeRings) {
    DrawRangeRings();
    DrawSpokes();
  }
  if (sweep) DrawSweep();
  PlotTargets();
  RunInteraction();
}
