// The drawing context of one aircraft's radar scope: its GDI+ surface and
// resources, the drawing parameters in force, the scale of the frame, the
// aircraft's traffic, where each target lies on the scope and what the
// measuring tools have selected. Every element of the aircraft draws
// through it.
//
// The scope is drawn in scope units: a design space of 1252 by 1104 units
// with the origin at its centre (the user's aircraft), x to the right, y
// downwards, mapped by the world transform onto the element.
#pragma once

#include <array>
#include <cstdint>

#include "display/screen_point.h"
#include "graphics/gdiplus_objects.h"
#include "host/element_parameters.h"
#include "traffic/traffic_list.h"
#include "windows_api.h"

// 0 to 4 from a target's altitude in feet, by strict tests from the top:
// above 40000, 30000, 20000, 10000.
int32_t AltitudeBand(int32_t displayAltitude);

class ScopeDisplay {
 public:
  static constexpr int32_t kBandCount = 5;
  static constexpr int32_t kCallsignSize = 50;
  static constexpr int32_t kSlotCount = TrafficList::kSlotCount;

  // Colours, ARGB.
  static constexpr graphics::Argb kScopeColor = 0xFFB4B4B4;    // grey furniture
  static constexpr graphics::Argb kMarkerColor = 0x3232FF32;   // translucent green
  static constexpr graphics::Argb kMeasureColor = 0xFF00FFFF;  // cyan
  static constexpr std::array<graphics::Argb, kBandCount> kBandColors = {
      0xFFFF6E00, 0xFFFF9600, 0xFFFFC800, 0xFFFFFF00, 0xFFC8FF00};
  static constexpr graphics::Argb kBackground = 0xFF000000;

  ScopeDisplay();
  ~ScopeDisplay();
  ScopeDisplay(const ScopeDisplay&) = delete;
  ScopeDisplay& operator=(const ScopeDisplay&) = delete;

  // Pens, brushes, fonts and the string format; once, on the first frame.
  void CreateResources(float rangeFontSize, float labelFontSize);
  // Deletes every GDI+ object of the display and ends GDI+ for it.
  void ReleaseResources();
  // One frame of the scope into the element's device context. Parameters
  // may be null: the values in force then stand.
  void DrawFrame(HDC deviceContext, int32_t width, int32_t height, DrawParameters* parameters);

  // Scope furniture, under the frame's transform and scale.
  void DrawRangeRings();
  void DrawSpokes();
  // The sweep line at the module's sweep angle, which then moves on.
  void DrawSweep();

  // Targets: positions every target of the traffic list, follows the
  // selection and draws symbols, velocity vectors and data blocks.
  void PlotTargets();
  // The data block of one traffic slot at its stored point.
  void DrawDataBlock(int32_t slot);

  // Measuring tools, last in the frame: reads the tool and its step, picks
  // aircraft and draws the measurement or the marker.
  void RunInteraction();
  // A dashed line with its length and its bearings both ways.
  void DrawMeasurement(const ScreenPoint& from, const ScreenPoint& to);
  // The heading wedge of the target in one slot.
  void DrawTargetMarker(int32_t slot);
  // The first slot in list order whose symbol this frame shows and whose
  // point lies within 20 units on both axes of `point`, or -1.
  int32_t FindTargetAt(const ScreenPoint& point);
  // A pointer position in the design space (0 to 1252, 0 to 1104) to scope
  // units, in place.
  void MouseToScope(ScreenPoint& point);
  // Ends the tool: idle, step 0, nothing selected.
  void ResetAction();

  // State between frames: the surface and its size, the resources, the
  // parameters in force, the scale, the traffic, the targets' points and
  // the measuring tools' selection.
  bool resourcesCreated = false;
  HDC deviceContext = nullptr;
  int32_t elementWidth = 0;
  int32_t elementHeight = 0;
  float designWidth = 1252.0f;
  float designHeight = 1104.0f;
  uintptr_t gdiplusToken = 0;
  graphics::GraphicsSurface graphics;
  std::array<graphics::Pen, kBandCount> bandPens;
  graphics::Pen scopePen;
  graphics::Pen measurePen;
  std::array<graphics::SolidBrush, kBandCount> bandBrushes;
  graphics::SolidBrush scopeBrush;
  graphics::SolidBrush markerBrush;
  graphics::SolidBrush measureBrush;
  graphics::Font rangeFont;
  graphics::Font labelFont;
  graphics::StringFormat labelFormat;
  double bckThickness = 2.0;
  double thickness = 2.0;
  int32_t brightness = 0;
  float unitsPerNm = 0.0f;
  bool rangeRings = true;
  bool sweep = false;
  int32_t zoomStepId = 0;
  TrafficList* traffic = nullptr;
  std::array<ScreenPoint, kSlotCount> screenPoints{};
  // Whether this frame's plotting drew the symbol of each slot: only those
  // can be picked.
  std::array<bool, kSlotCount> targetShown{};
  char selectedCallsign1[kCallsignSize] = {};
  char selectedCallsign2[kCallsignSize] = {};
  int32_t selectedIndex1 = 0;
  int32_t selectedIndex2 = 0;
  int32_t labelPosition = 1;

 private:
  // What a frame reads from its parameters object and applies after the
  // surface is ready; the rest it reads straight into its fields.
  struct FrameParameters {
    int32_t brightness;
    double thickness;
    double bckThickness;
    double rangeFontSize;
    double labelFontSize;
  };

  // The steps of DrawFrame, in order.
  FrameParameters ReadParameters(DrawParameters* parameters);
  void PrepareSurface(HDC deviceContext, int32_t width, int32_t height);
  void UpdateResources(const FrameParameters& frame);
  void ClearSurface();
  void RefreshTraffic(double rangeNm);
  void DrawLayers();

  // The zoom step of "ZoomStep0", truncated toward zero.
  int32_t ReadZoomStep() const;
};
