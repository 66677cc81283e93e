// A gauge as the panel runs it, read from its XML: the gauge's size, its
// update scripts, its elements in drawing order and its mouse areas. Every
// script is kept as written (macros expanded) with its place in the file;
// the runtime compiles them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/pointer_event.h"
#include "gauge/gauge_diagnostics.h"
#include "gauge/gauge_files.h"
#include "gauge/gauge_xml.h"

namespace sim {

struct ScriptText {
  std::string text;
  SourcePosition place;
  int32_t slot = -1;  // the runtime's compiled script or string
};

enum class TextAdjust { kStart, kCenter, kEnd };

// A colour attribute written as a string with scripts in it
// (Color="%((L:Lit, bool))%{if}Yellow%{else}Gray%{end}"): formatted on every
// update, its text read as a colour; none when it reads as none.
struct ScriptedColor {
  enum class Target { kColor, kBackground, kLine, kFill };
  Target target = Target::kColor;
  ScriptText text;
};

struct GaugeText {
  double width = 0.0;
  double height = 0.0;
  bool bright = false;
  int32_t length = 0;       // characters shown; 0: as many as the string has
  double fontHeight = 0.0;  // pixels (FSX's <FontHeight>); 0: from the box
  std::string font = "Arial";
  uint32_t color = 0xFFFFFF;
  std::optional<uint32_t> background;
  TextAdjust adjust = TextAdjust::kStart;
  TextAdjust verticalAdjust = TextAdjust::kStart;
  bool fixed = false;
  bool multiline = false;
  // <FormattedText>: its codes are read from the formatted text (\n breaks
  // the line, \t is a space, \{…} codes are taken out).
  bool formatted = false;
  ScriptText string;  // the <String>'s text, formatted on every update
  std::vector<ScriptedColor> scriptedColors;
};

// A shape the panel draws itself: <Rectangle>, <Ellipse>, <Circle>,
// <Line>, <HorizontalLine>, <VerticalLine>, <Polyline>, <Polygon>.
struct GaugeShape {
  enum class Shape { kRectangle, kEllipse, kLine, kPolyline, kPolygon };
  Shape shape = Shape::kRectangle;
  double width = 0.0;
  double height = 0.0;
  double lineWidth = 1.0;
  std::optional<uint32_t> lineColor;
  std::optional<uint32_t> fillColor;
  std::vector<std::pair<double, double>> points;  // lines and polygons
  std::vector<ScriptedColor> scriptedColors;
  // The colours it is drawn in at an update.
  struct Colors {
    std::optional<uint32_t> line;
    std::optional<uint32_t> fill;
  };
};

// One <Item> of a <Nonlinearity>: at `value`, the needle points `degrees`
// clockwise from up (Degrees, or the direction of X,Y from the pivot), or
// the image is shifted by x, y.
struct NonlinearityItem {
  double value = 0.0;
  double x = 0.0;
  double y = 0.0;
  double degrees = 0.0;
  bool hasDegrees = false;
  bool hasPoint = false;
};

// The table of a digit drum or a tape written in its <Image> (the FS2004
// form): at each item's value, the bitmap's point X, Y stands at the
// element's pivot. The element's <Shift> takes it.
struct ImageStrip {
  SourcePosition place;
  std::vector<NonlinearityItem> items;
};

struct GaugeImage {
  std::string path;  // the bitmap's file, beside the gauge; empty when none is found
  std::string name;  // as written
  bool blackIsClear = true;
  bool alpha = false;  // Alpha="Yes": the bitmap's own alpha channel
  // The image's point placed at its element's pivot (<Axis>), and the way
  // the needle in the bitmap points, in degrees clockwise from up
  // (PointsTo).
  double axisX = 0.0;
  double axisY = 0.0;
  double pointsTo = 0.0;
  ImageStrip strip;
};

// A <Rotate> or a <Shift> of an element's images.
struct GaugeMotion {
  SourcePosition place;
  ScriptText value;
  bool hasValue = false;
  std::optional<double> minimum;  // <Value Minimum= Maximum=>
  std::optional<double> maximum;
  std::vector<NonlinearityItem> items;
  // <Shift>: <Scale X= Y=>, pixels per unit of the value.
  double scaleX = 0.0;
  double scaleY = 0.0;
  bool hasScale = false;
  // <Delay DegreesPerSecond=> or PixelsPerSecond: the most it moves in a
  // second; 0 for at once.
  double rate = 0.0;
};

// An element's <MaskImage>: its images show only through the mask's
// pixels that are not black. The mask's top left is at the element's
// position, and `axis` is where in it the element's images are pivoted.
struct GaugeMask {
  SourcePosition place;
  GaugeImage image;
};

struct CustomDrawParameter {
  std::string name;
  ScriptText value;  // a number or a script
  SourcePosition place;
};

struct GaugeCustomDraw {
  SourcePosition place;
  std::string callback;  // before the colon of Name
  std::string keyword;   // after it
  int32_t width = 0;
  int32_t height = 0;
  std::vector<CustomDrawParameter> parameters;
  bool component = false;  // one of the simulator's own components: not drawn
};

struct GaugeElement;

// One <Case Value="N"> of a <Select>: what it holds is drawn when the
// select's value is N.
struct GaugeCase {
  double value = 0.0;
  std::unique_ptr<GaugeElement> content;
};

struct GaugeSelect {
  ScriptText value;
  std::vector<GaugeCase> cases;
};

// One thing drawn inside an element, in the element's order.
struct GaugePart {
  enum class Kind { kElement, kText, kShape, kImage, kCustomDraw, kSelect };
  Kind kind = Kind::kElement;
  SourcePosition place;
  std::unique_ptr<GaugeElement> element;
  GaugeText text;
  GaugeShape shape;
  GaugeImage image;
  GaugeCustomDraw customDraw;
  GaugeSelect select;
};

struct GaugeElement {
  SourcePosition place;
  double x = 0.0;  // relative to the enclosing element
  double y = 0.0;
  std::optional<ScriptText> visible;
  std::optional<ScriptText> blink;  // <BlinkCode>: while true, shown half of each second
  std::vector<GaugePart> parts;
  std::optional<GaugeMotion> rotate;
  std::optional<GaugeMotion> shift;
  std::optional<GaugeMask> mask;
  int32_t motionSlot = -1;  // the runtime's state of the element's motion
};

// Click kinds, one bit each: the bits of the pointer's event kinds.
constexpr uint32_t kClickMove = ClickBit(PointerEvent::kMove);
constexpr uint32_t kClickLeftSingle = ClickBit(PointerEvent::kLeft);
constexpr uint32_t kClickRightSingle = ClickBit(PointerEvent::kRight);
constexpr uint32_t kClickLeftRelease = ClickBit(PointerEvent::kLeftRelease);
constexpr uint32_t kClickWheelUp = ClickBit(PointerEvent::kWheelUp);
constexpr uint32_t kClickWheelDown = ClickBit(PointerEvent::kWheelDown);
constexpr uint32_t kClickLeave = ClickBit(PointerEvent::kLeave);
// A move while the left button, pressed over the same area, is held.
constexpr uint32_t kClickLeftDrag = 1u << 16;
// The kind's name as a script sees it in (M:Event); null for no one kind.
const char* ClickKindName(uint32_t kind);

struct GaugeClick {
  SourcePosition place;
  uint32_t kinds = kClickLeftSingle;
  bool repeat = false;
  ScriptText script;
};

struct GaugeArea {
  SourcePosition place;
  // In gauge pixels from the gauge's top left corner.
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  // Formatted as a <String> is, on every update; empty text for none.
  ScriptText tooltip;
  // While false, the area and the areas in it take no events.
  std::optional<ScriptText> visible;
  std::string cursor;
  std::vector<GaugeClick> clicks;
  std::vector<GaugeArea> areas;  // nested, later ones above earlier ones
};

struct GaugeUpdate {
  ScriptText script;
  double frequency = 0.0;  // updates a second; 0: every panel update
};

// A <Macro>: its text as written, and where.
struct GaugeMacro {
  std::string text;
  SourcePosition place;
};

// A gauge's size when neither <Size> nor its background bitmap gives one:
// what the panel places it at (panel.cfg); 0 for none.
struct GaugeSize {
  int32_t width = 0;
  int32_t height = 0;
};

struct GaugeModel {
  std::string name;
  // Where the gauge's bitmaps are looked for: a folder on the disk, or,
  // with `files`, the folder of the gauge among them ("" or ending in '/').
  std::string folder;
  std::shared_ptr<const GaugeFiles> files;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<GaugeUpdate> updates;
  GaugeElement root;               // the gauge's elements, at 0,0
  std::optional<GaugeArea> mouse;  // the whole gauge, with its areas
  std::map<std::string, GaugeMacro> macros;
};

// The area of the gauge that takes the pointer at gauge pixel x, y, as the
// panel hands it on: the innermost, the later of overlapping siblings; null
// over no area.
// `shown`, when given, tells whether an area takes events now (its
// <Visible>); an area it refuses hides the areas in it too.
const GaugeArea* AreaAt(const GaugeModel& model, double x, double y,
                        const std::function<bool(const GaugeArea&)>& shown = nullptr);

// The bitmap files the gauge's images and masks name, each once: the file
// found, or the name beside the gauge where none is found (so that one
// made later can be noticed).
std::vector<std::string> GaugeBitmapFiles(const GaugeModel& model);

// Reads the tree into `model`. Errors and warnings go to `diagnostics`;
// false when there is no gauge to run (no <Gauge> root).
// Its size is the <Size>, else the background bitmap's (the first <Image>
// directly inside <Gauge>), else `panelSize`.
bool BuildGaugeModel(const XmlNode& root, const std::string& folder, GaugeModel& model,
                     GaugeDiagnostics& diagnostics, GaugeSize panelSize = GaugeSize());

// The whole of reading a gauge file: its text, the tree, the model.
bool LoadGaugeModel(const std::string& path, GaugeModel& model, GaugeDiagnostics& diagnostics,
                    GaugeSize panelSize = GaugeSize());
// The same for the gauge `xml` of a folder or an archive, its bitmaps read
// from there too.
bool LoadGaugeModel(std::shared_ptr<const GaugeFiles> files, const std::string& xml,
                    GaugeModel& model, GaugeDiagnostics& diagnostics,
                    GaugeSize panelSize = GaugeSize());

// "#RRGGBB", "0xRRGGBB" or a colour name (the web's named colours) as
// 0xRRGGBB; none for anything else.
std::optional<uint32_t> ParseGaugeColor(std::string_view text);

}  // namespace sim
