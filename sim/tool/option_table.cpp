#include "tool/option_table.h"

#include <cstring>

#include "host/message_text.h"
#include "tool/number_text.h"
#include "world/aircraft_placement.h"

namespace sim {

namespace {

constexpr double kInt32Low = -2147483648.0;
constexpr double kInt32High = 2147483647.0;
// A picture: GDI's bitmaps of the win32 host end there in a 32-bit process.
constexpr double kLargestPicture = 8192;
// An animation keeps two frames of pixels besides the canvas.
constexpr double kLargestAnimation = 4096;

// Two values around a separator, e.g. "626x552" or "300,400".
bool Split(const std::string& text, char separator, std::string& first, std::string& second) {
  const size_t at = text.find(separator);
  if (at == std::string::npos) return false;
  first = text.substr(0, at);
  second = text.substr(at + 1);
  return true;
}

bool ReadInt32(const std::string& text, double low, double high, int32_t& value,
               std::string& problem) {
  int64_t parsed = 0;
  if (!ReadWhole(text, static_cast<int64_t>(low), static_cast<int64_t>(high), parsed, problem))
    return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

// Reads one option's text into its kind of field.
struct Reader {
  const OptionRow& row;
  const std::string& text;
  std::string& problem;

  bool operator()(double* value) const {
    return ReadReal(text, row.low, row.high, *value, problem);
  }
  bool operator()(int32_t* value) const {
    return ReadInt32(text, row.low, row.high, *value, problem);
  }
  bool operator()(std::optional<double>* value) const {
    double parsed = 0.0;
    if (!ReadReal(text, row.low, row.high, parsed, problem)) return false;
    *value = parsed;
    return true;
  }
  bool operator()(std::optional<int32_t>* value) const {
    int32_t parsed = 0;
    if (!ReadInt32(text, row.low, row.high, parsed, problem)) return false;
    *value = parsed;
    return true;
  }
  bool operator()(SwitchField field) const {
    if (text != "0" && text != "1") return problem = "expected 0 or 1, got " + Quoted(text), false;
    *field.value = text == "1";
    return true;
  }
  bool operator()(TextField field) const {
    if (text.empty()) return problem = std::string("expected ") + row.value, false;
    *field.value = text;
    return true;
  }
  bool operator()(SizeField field) const {
    std::string width;
    std::string height;
    std::string ignored;
    if (Split(text, 'x', width, height) &&
        ReadInt32(width, row.low, row.high, field.settings->width, ignored) &&
        ReadInt32(height, row.low, row.high, field.settings->height, ignored)) {
      return true;
    }
    problem = "expected WIDTHxHEIGHT, each 1 to " + std::to_string(static_cast<int>(row.high)) +
              ", got " + Quoted(text);
    return false;
  }
  bool operator()(PointField field) const {
    std::string x;
    std::string y;
    std::string ignored;
    DesignPoint point;
    if (Split(text, ',', x, y) && ReadReal(x, 0.0, kDesignWidth, point.x, ignored) &&
        ReadReal(y, 0.0, kDesignHeight, point.y, ignored)) {
      field.points->push_back(point);
      return true;
    }
    problem = "expected X,Y in design units, 0 to 1252 and 0 to 1104, got " + Quoted(text);
    return false;
  }
  bool operator()(PickField field) const {
    if (text.empty()) return problem = "expected a callsign", false;
    field.picks->push_back(text);
    return true;
  }
  bool operator()(ToolField field) const {
    if (FindToolByName(text, *field.tool)) return true;
    problem = std::string("expected one of ") + ToolNames() + ", got " + Quoted(text);
    return false;
  }
};

}  // namespace

unsigned CommandBit(FrameCommand command) {
  switch (command) {
    case FrameCommand::kRender:
      return kForRender;
    case FrameCommand::kAnimate:
      return kForAnimate;
    default:
      return kForTraffic;
  }
}

std::vector<OptionRow> OptionRows(FrameRequest& request) {
  FrameSettings& look = request.settings;
  RenderTrafficOptions& traffic = request.traffic;
  return {
      {"--scenario", "default|none|FILE", kForAll, TextField{&traffic.scenario}, 0, 0,
       "traffic of the built-in scenario (default), none, or a JSON scenario file"},
      {"--flightgear", "[HOST:]PORT", kForAll, TextField{&traffic.flightgear}, 0, 0,
       "FlightGear's traffic instead of a scenario, as scripts/flightgear sends it (port 5600)"},
      {"--wait", "SECONDS", kForAll, &traffic.flightgearWait, 0, 3600,
       "with --flightgear: how long to wait for its first picture, 0 to 3600 (default 60)"},
      {"--time", "SECONDS", kForAll, &traffic.time, 0, 1e7,
       "how far the scenario has flown at the first frame, 0 to 10000000 (default 0)"},
      {"--zoom", "STEP", kForAll, &look.zoomStep, -1000, 1000,
       "the panel variable ZoomStep0, -1000 to 1000: 6 (1 NM) to 20 (500 NM); below 6 the "
       "scope is black (default 13, 20 NM)"},
      {"--size", "WIDTHxHEIGHT", kForRender, SizeField{&look}, 1, kLargestPicture,
       "element size in pixels, each 1 to 8192 (default 626x552)"},
      {"--size", "WIDTHxHEIGHT", kForAnimate, SizeField{&look}, 1, kLargestAnimation,
       "element size in pixels, each 1 to 4096 (default 626x552)"},
      {"--frames", "N", kForRender, &request.frames, 1, 10000,
       "frames drawn, 1 to 10000; the last is saved (default 1; with a tool, at least as many "
       "as it takes)"},
      {"--frames", "N", kForAnimate, &request.frames, 1, 1000,
       "frames of the animation, 1 to 1000 (default 90)"},
      {"--delay", "MS", kForAnimate, &request.delayMilliseconds, 20, 10000,
       "how long each frame shows, 20 to 10000 ms (default 50)"},
      {"--seconds-per-frame", "X", kForFrames, &request.secondsPerFrame, 0, 3600,
       "simulated time between frames, 0 to 3600 (default 0.5); in render only with a tool"},
      {"--fsai", "X", kForFrames, &traffic.sourceFsai, -1000, 1000,
       "panel variable SourceFSAI, -1000 to 1000: 0 hides the simulator's aircraft (default 1)"},
      {"--halvex", "X", kForFrames, &traffic.sourceHalvex, -1000, 1000,
       "panel variable SourceHALVEX, -1000 to 1000: 0 hides the network players (default 1)"},
      {"--brightness", "N", kForFrames, &look.brightness, kInt32Low, kInt32High,
       "drawing parameter Brightness, a 32-bit integer (draws nothing)"},
      {"--thickness", "X", kForFrames, &look.thickness, 0, 100,
       "drawing parameter Thickness, 0 to 100: pen of the aircraft (module preset 2)"},
      {"--bck-thickness", "X", kForFrames, &look.bckThickness, 0, 100,
       "drawing parameter BckThickness, 0 to 100: pen of rings, spokes and sweep (module preset "
       "2)"},
      {"--rings", "0|1", kForFrames, SwitchField{&look.rangeRings}, 0, 1,
       "drawing parameter RangeRings: rings and spokes (module preset 1)"},
      {"--sweep", "0|1", kForFrames, SwitchField{&look.sweep}, 0, 1,
       "drawing parameter Sweep: the turning sweep line (module preset 0; animate: 1)"},
      {"--label-position", "N", kForFrames, &look.labelPosition, kInt32Low, kInt32High,
       "drawing parameter LabelPosition: 0 above, 1 below, 2 left, 3 right, 4 spread (module "
       "preset 1)"},
      {"--range-font-size", "X", kForFrames, &look.rangeFontSize, 0, 1000,
       "drawing parameter RangeFontSize, 0 to 1000 points (module preset 10)"},
      {"--label-font-size", "X", kForFrames, &look.labelFontSize, 0, 1000,
       "drawing parameter LabelFontSize, 0 to 1000 points (module preset 6)"},
      {"--gauge", "FILE.xml", kForFrames, TextField{&request.gaugePath}, 0, 0,
       "the gauge whose CustomDraw element gives every drawing parameter not set by an option "
       "(default: the sample gauge, Velmara/Scope.xml)"},
      {"--tool", "NAME", kForFrames, ToolField{&request.tool.tool}, 0, 0,
       "work a measuring tool through as at the gauge: own-point (1 --point), aircraft "
       "(2 --pick), points (2 --point), marker (1 --pick)"},
      {"--pick", "CALLSIGN", kForFrames, PickField{&request.tool.picks}, 0, 0,
       "an aircraft for the tool to pick ('velmara-sim traffic' lists them)"},
      {"--point", "X,Y", kForFrames, PointField{&request.tool.points}, 0, 0,
       "a pointer position for the tool, design units 0-1252 x 0-1104"},
  };
}

const OptionRow* FindOption(const std::vector<OptionRow>& rows, FrameCommand command,
                            const std::string& name) {
  for (const OptionRow& row : rows) {
    if ((row.commands & CommandBit(command)) != 0 && name == row.name) return &row;
  }
  return nullptr;
}

bool ApplyOption(const OptionRow& row, const std::string& text, std::string& problem) {
  return std::visit(Reader{row, text, problem}, row.field);
}

}  // namespace sim
