#include "commands/option_table.h"

#include "base/message_text.h"
#include "base/number_text.h"
#include "commands/command_table.h"
#include "gauge/gauge_events.h"
#include "scope/aircraft_placement.h"
#include "world/udp_receiver.h"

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

std::string Range(const OptionRow& row) {
  return NumberText(row.low) + " to " + NumberText(row.high);
}

std::string DesignRange() {
  return "0 to " + NumberText(kDesignWidth) + " and 0 to " + NumberText(kDesignHeight);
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
  bool operator()(FlagField field) const {
    *field.value = true;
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
        ReadInt32(width, row.low, row.high, *field.width, ignored) &&
        ReadInt32(height, row.low, row.high, *field.height, ignored)) {
      return true;
    }
    problem = "expected WIDTHxHEIGHT, each " + Range(row) + ", got " + Quoted(text);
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
    problem = "expected X,Y in design units, " + DesignRange() + ", got " + Quoted(text);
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
  bool operator()(ScaleField field) const {
    if (text == "1")
      *field.scale = WindowScale::kOne;
    else if (text == "2")
      *field.scale = WindowScale::kTwo;
    else if (text == "fit")
      *field.scale = WindowScale::kFit;
    else
      return problem = "expected 1, 2 or fit, got " + Quoted(text), false;
    return true;
  }
  bool operator()(FormatField field) const {
    if (text == "table")
      *field.format = ListFormat::kTable;
    else if (text == "csv")
      *field.format = ListFormat::kCsv;
    else if (text == "json")
      *field.format = ListFormat::kJson;
    else
      return problem = "expected table, csv or json, got " + Quoted(text), false;
    return true;
  }
  bool operator()(AddressField field) const {
    ListenAddress address;
    if (!ParseListenAddress(text, address, problem)) return false;
    *field.value = text;
    return true;
  }
};

const OptionRow* FindOption(const std::vector<OptionRow>& rows, unsigned commands,
                            const std::string& name) {
  for (const OptionRow& row : rows) {
    if ((row.commands & commands) != 0 && name == row.name) return &row;
  }
  return nullptr;
}

// Where the options of these bits apply, as a user calls it: "render and
// animate", "panel with an OUTPUT".
std::string WhereApplies(unsigned commands) {
  constexpr std::pair<unsigned, const char*> kPlaces[] = {
      {kForRender, "render"},
      {kForAnimate, "animate"},
      {kForTraffic, "traffic"},
      {kForPanel, "panel"},
      {kForPanelFile, "panel with an OUTPUT"},
      {kForPanelGif, "panel with an OUTPUT.gif"},
      {kForWindow, "the panel window (panel without an OUTPUT)"},
  };
  std::vector<const char*> places;
  for (const auto& [bit, place] : kPlaces) {
    // panel's own rows cover both of its ways.
    if ((commands & bit) == 0) continue;
    if (bit != kForPanel && (commands & kForPanel) != 0 &&
        (bit & (kForPanelFile | kForPanelGif | kForWindow)))
      continue;
    places.push_back(place);
  }
  std::string text;
  for (size_t i = 0; i < places.size(); ++i)
    text += (i == 0 ? "" : i + 1 == places.size() ? " and " : ", ") + std::string(places[i]);
  return text;
}

}  // namespace

std::vector<OptionRow> OptionRows(CommandLine& line) {
  FrameRequest& request = line.frame;
  FrameSettings& look = request.settings;
  TrafficOptions& traffic = request.traffic;
  PanelOptions& panel = line.panel;
  return {
      {"--scenario", "default|none|FILE", kForScenario, TextField{&traffic.scenario}, 0, 0,
       "traffic of the built-in scenario (default), none, or a JSON scenario file"},
      {"--flightgear", "[HOST:]PORT", kForScenario, AddressField{&traffic.flightgear}, 0, 0,
       "FlightGear's traffic instead of a scenario, as scripts/flightgear sends it (port 5600); "
       "HOST a dotted IPv4 address (default 127.0.0.1)"},
      {"--wait", "SECONDS", kForFrames | kForTraffic | kForPanelFile, &traffic.flightgearWait, 0,
       3600,
       "with --flightgear: how long to wait for its first picture, {range} (default 60); a "
       "panel window does not wait"},
      {"--time", "SECONDS", kForScenario, &traffic.time, 0, 1e7,
       "how far the scenario has flown at the start, {range} (default 0)"},
      {"--zoom", "STEP", kForFrames | kForTraffic, &look.zoomStep, -1000, 1000,
       "the panel variable ZoomStep0, {range}: 6 (1 NM) to 20 (500 NM); below 6 the scope is "
       "black (default 13, 20 NM)"},
      {"--format", "table|csv|json", kForTraffic, FormatField{&line.listFormat}, 0, 0,
       "the listing as a table for reading (default), CSV (RFC 4180) or JSON for scripts"},
      {"--size", "WIDTHxHEIGHT", kForRender, SizeField{&look.width, &look.height}, 1,
       kLargestPicture, "element size in pixels, each {range} (default 626x552)"},
      {"--size", "WIDTHxHEIGHT", kForAnimate, SizeField{&look.width, &look.height}, 1,
       kLargestAnimation, "element size in pixels, each {range} (default 626x552)"},
      {"--frames", "N", kForRender, &request.frames, 1, 10000,
       "frames drawn, {range}; the last is saved (default 1; with a tool, at least as many as "
       "it takes)"},
      {"--frames", "N", kForAnimate, &request.frames, 1, 1000,
       "frames of the animation, {range} (default 90)"},
      {"--delay", "MS", kForAnimate, &request.delayMilliseconds, 20, 10000,
       "how long each frame shows, {range} ms (default 50)"},
      {"--seconds-per-frame", "X", kForFrames, &request.secondsPerFrame, 0, 3600,
       "simulated time between frames, {range} (default 0.5); in render only with a tool"},
      {"--fsai", "X", kForFrames, &traffic.sourceFsai, -1000, 1000,
       "panel variable SourceFSAI, {range}: 0 hides the simulator's aircraft (default 1)"},
      {"--halvex", "X", kForFrames, &traffic.sourceHalvex, -1000, 1000,
       "panel variable SourceHALVEX, {range}: 0 hides the network players (default 1)"},
      {"--brightness", "N", kForFrames, &look.brightness, kInt32Low, kInt32High,
       "drawing parameter Brightness, a 32-bit integer (draws nothing)"},
      {"--thickness", "X", kForFrames, &look.thickness, 0, 100,
       "drawing parameter Thickness, {range}: pen of the aircraft (module preset 2)"},
      {"--bck-thickness", "X", kForFrames, &look.bckThickness, 0, 100,
       "drawing parameter BckThickness, {range}: pen of rings, spokes and sweep (module preset "
       "2)"},
      {"--rings", "0|1", kForFrames, SwitchField{&look.rangeRings}, 0, 1,
       "drawing parameter RangeRings: rings and spokes (module preset 1)"},
      {"--sweep", "0|1", kForFrames, SwitchField{&look.sweep}, 0, 1,
       "drawing parameter Sweep: the turning sweep line (module preset 0; animate: 1)"},
      {"--label-position", "N", kForFrames, &look.labelPosition, kInt32Low, kInt32High,
       "drawing parameter LabelPosition: 0 above, 1 below, 2 left, 3 right, 4 spread (module "
       "preset 1)"},
      {"--range-font-size", "X", kForFrames, &look.rangeFontSize, 0, 1000,
       "drawing parameter RangeFontSize, {range} points (module preset 10)"},
      {"--label-font-size", "X", kForFrames, &look.labelFontSize, 0, 1000,
       "drawing parameter LabelFontSize, {range} points (module preset 6)"},
      {"--gauge", "FILE.xml", kForFrames, TextField{&request.gaugePath}, 0, 0,
       "the gauge whose CustomDraw element gives every drawing parameter not set by an option "
       "(default: the sample gauge, Velmara/Scope.xml), and on which a --tool is worked"},
      {"--presets", "", kForFrames, FlagField{&request.presets}, 0, 0,
       "draw without a parameters object: the module's own presets, no gauge"},
      {"--tool", "NAME", kForFrames, ToolField{&request.tool.tool}, 0, 0,
       "work a measuring tool through as at the gauge: own-point (1 --point), aircraft "
       "(2 --pick), points (2 --point), marker (1 --pick)"},
      {"--pick", "CALLSIGN", kForFrames, PickField{&request.tool.picks}, 0, 0,
       "an aircraft for the tool to pick ('velmara-sim traffic' lists them)"},
      {"--point", "X,Y", kForFrames, PointField{&request.tool.points}, 0, 0,
       "a pointer position for the tool in design units, {design}"},
      {"--input", "FILE|-", kForPanelFile, TextField{&panel.inputPath}, 0, 0,
       "mouse events, a file or - for standard input; one a line: TIME KIND [X Y], TIME in "
       "seconds from the start, KIND move, left, right, left-release, wheel-up, wheel-down or "
       "leave, X Y in gauge pixels; TIME set L:NAME VALUE or TIME set A:NAME VALUE [UNIT] sets "
       "a variable (what the window's --record writes)"},
      // No session is longer than the latest event time an events file may hold.
      {"--seconds", "N", kForPanelFile, &panel.seconds, 0, kLatestEventTime,
       "how long to run, {range} (default: until the last event and one second more)"},
      {"--every", "K", kForPanelGif, &panel.every, 1, 1000,
       "a GIF shows every K-th update, {range} (default 1)"},
      {"--size", "WIDTHxHEIGHT", kForPanel | kForGaugeCheck,
       SizeField{&panel.gaugeSize.width, &panel.gaugeSize.height}, 1, 4096,
       "the gauge's size in pixels, each {range}, as panel.cfg gives it: used when the gauge "
       "has neither a <Size> nor a background bitmap"},
      {"--window", "N|IDENT", kForPanel, TextField{&panel.panelWindow}, 0, 0,
       "of a PANEL.cfg: the window to draw, by its number (0 for [Window00]) or its ident "
       "(default [Window00])"},
      {"--gauges", "DIR", kForPanel | kForGaugeCheck, TextField{&panel.gaugesFolder}, 0, 0,
       "of a PANEL.cfg: the simulator's Gauges folder, where gauges are looked for after the "
       "aircraft's panel folder (default: the folder that holds the package's Velmara gauge)"},
      {"--trace", "", kForPanel, FlagField{&panel.trace}, 0, 0,
       "print every change of a local variable, SECONDS gauge|module L:NAME VALUE, and every "
       "key event the gauge sends, SECONDS gauge K:EVENT VALUE (in the window too, on standard "
       "output)"},
      {"--scale", "1|2|fit", kForWindow, ScaleField{&panel.window.scale}, 0, 0,
       "the window at the gauge's size, twice it, or as large as the screen allows (default "
       "1); resizing keeps the gauge's aspect"},
      {"--speed", "FACTOR", kForWindow, &panel.window.speed, 0.125, 64,
       "simulated seconds per second, {range} (default 1)"},
      {"--paused", "", kForWindow, FlagField{&panel.window.paused}, 0, 0,
       "start with simulated time held (space runs it)"},
      {"--watch", "", kForWindow, FlagField{&panel.window.watch}, 0, 0,
       "start with the watch open beside the gauge: the variables it reads and writes (w)"},
      {"--record", "FILE", kForWindow, TextField{&panel.window.recordPath}, 0, 0,
       "record the session from its start into FILE, an events file that --input replays at "
       "the same updates (F9 stops it); an existing FILE is written over only when it is a "
       "recording"},
  };
}

std::string RowHelp(const OptionRow& row) {
  std::string help = row.help;
  for (const auto& [mark, text] :
       {std::pair<std::string, std::string>{"{range}", Range(row)}, {"{design}", DesignRange()}}) {
    const size_t at = help.find(mark);
    if (at != std::string::npos) help.replace(at, mark.size(), text);
  }
  return help;
}

namespace {

// Options that mean something only beside another one: given alone they
// would be ignored without a word.
struct Companion {
  const char* option;
  const char* needs;
  unsigned commands;  // where the rule holds
};
constexpr Companion kCompanions[] = {
    {"--wait", "--flightgear", kForScenario},
    {"--seconds-per-frame", "--tool", kForRender},  // animate's frames always fly on
};

// Options that another one leaves without effect: given together, one
// would be ignored without a word.
struct Rival {
  const char* option;
  const char* rival;
  const char* why;
};
constexpr Rival kRivals[] = {
    {"--scenario", "--flightgear", "FlightGear's traffic takes the scenario's place"},
    {"--time", "--flightgear", "FlightGear's traffic flies in FlightGear's own time"},
};

bool WasGiven(const CommandLine& line, const char* name) {
  for (const auto& given : line.given)
    if (given.first == name) return true;
  return false;
}

bool CheckCompanions(Command command, const CommandLine& line, std::string& error) {
  for (const Companion& rule : kCompanions) {
    if ((rule.commands & RowOf(command).options) == 0 || !WasGiven(line, rule.option) ||
        WasGiven(line, rule.needs))
      continue;
    error = std::string(rule.option) + " applies only with " + rule.needs;
    if (rule.commands != kForScenario) error += std::string(" in ") + RowOf(command).name;
    return false;
  }
  for (const Rival& rule : kRivals) {
    if (!WasGiven(line, rule.option) || !WasGiven(line, rule.rival)) continue;
    error = std::string(rule.option) + " cannot be given with " + rule.rival + ": " + rule.why;
    return false;
  }
  return true;
}

}  // namespace

bool ParseCommandLine(Command command, int argc, const char* const* argv, CommandLine& line,
                      std::string& error) {
  const std::vector<OptionRow> rows = OptionRows(line);
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      line.help = true;
      return true;
    }
    if (argument.empty() || argument[0] != '-' || argument == "-") {
      line.positional.push_back(argument);
      continue;
    }
    // --name=value: the value is all that follows the first '='.
    const size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
    const std::string name = argument.substr(0, equals);
    const OptionRow* row = FindOption(rows, RowOf(command).options, name);
    if (row == nullptr) {
      const OptionRow* elsewhere = FindOption(rows, ~0u, name);
      if (elsewhere == nullptr) {
        error = "unknown option " + Shortened(argument);
        return false;
      }
      unsigned places = 0;
      for (const OptionRow& other : rows)
        if (name == other.name) places |= other.commands;
      error = name + " is not an option of " + RowOf(command).name + "; it applies to " +
              WhereApplies(places);
      return false;
    }
    std::string value;
    if (std::holds_alternative<FlagField>(row->field)) {
      if (equals != std::string::npos) {
        error = name + ": takes no value, got " + Quoted(argument.substr(equals + 1));
        return false;
      }
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else {
      if (i + 1 >= argc) {
        error = name + ": needs a value (" + row->value + ")";
        return false;
      }
      value = argv[++i];
    }
    std::string problem;
    if (!std::visit(Reader{*row, value, problem}, row->field)) {
      error = name + ": " + problem;
      return false;
    }
    line.given.emplace_back(name, row->commands);
  }
  // panel's options are checked once its mode is known (CheckOptionsApply).
  return command == Command::kPanel || CheckCompanions(command, line, error);
}

bool CheckOptionsApply(const CommandLine& line, unsigned mode, std::string& error) {
  for (const auto& [name, commands] : line.given) {
    if ((commands & mode) != 0) continue;
    error = name + " applies only to " + WhereApplies(commands);
    return false;
  }
  return CheckCompanions(Command::kPanel, line, error);
}

}  // namespace sim
