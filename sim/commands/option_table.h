// Every command of velmara-sim reads its command line through one table:
// each row an option's name, the commands that take it, the field it sets,
// the range of its value and its help, from which --help is made. The
// arguments that are not options stay in order for the command to read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "gauge/gauge_model.h"
#include "session/frame_request.h"
#include "window/panel_window.h"

namespace sim {

// The commands; each has its row in commands/command_table.h.
enum class Command { kRender, kAnimate, kTraffic, kPanel, kGaugeCheck, kCheck };

constexpr unsigned kForRender = 1;
constexpr unsigned kForAnimate = 2;
constexpr unsigned kForTraffic = 4;
constexpr unsigned kForPanel = 8;       // panel, with an OUTPUT or in the window
constexpr unsigned kForWindow = 16;     // panel without an OUTPUT: the window only
constexpr unsigned kForPanelFile = 32;  // panel with an OUTPUT only
constexpr unsigned kForGaugeCheck = 64;
constexpr unsigned kForPanelGif = 128;  // panel with an OUTPUT.gif only
constexpr unsigned kForFrames = kForRender | kForAnimate;
constexpr unsigned kForScenario = kForFrames | kForTraffic | kForPanel;

// What panel is asked for besides the traffic.
struct PanelOptions {
  std::string inputPath;          // mouse events; "-" standard input
  std::optional<double> seconds;  // none: until the last event and one second more
  int32_t every = 1;
  bool trace = false;
  GaugeSize gaugeSize;  // for a gauge with neither <Size> nor a background; also gauge-check's
  // Of a panel.cfg: the window drawn (its number or ident; empty: [Window00])
  // and the simulator's Gauges folder (empty: the package's).
  std::string panelWindow;
  std::string gaugesFolder;
  PanelWindowOptions window;
};

// How traffic writes its listing.
enum class ListFormat { kTable, kCsv, kJson };

// Everything a command line can ask for: each command takes its part. The
// traffic of `frame` is also the panel's.
struct CommandLine {
  FrameRequest frame;
  PanelOptions panel;
  ListFormat listFormat = ListFormat::kTable;
  std::vector<std::string> positional;  // in order
  bool help = false;                    // --help was given: nothing else is read
  // The options given, each with the commands of its row, for the checks
  // that need the positional arguments (panel's OUTPUT) to know.
  std::vector<std::pair<std::string, unsigned>> given;
};

// What kind of value an option takes, and where it goes.
struct FlagField {  // no value: given or not
  bool* value;
};
struct TextField {  // a non-empty text
  std::string* value;
};
struct SizeField {  // WIDTHxHEIGHT, each within the row's range
  int32_t* width;
  int32_t* height;
};
struct PointField {  // X,Y in the design space, added to the list
  std::vector<DesignPoint>* points;
};
struct PickField {  // a callsign, added to the list
  std::vector<std::string>* picks;
};
struct ToolField {  // a tool's name
  int32_t* tool;
};
struct SwitchField {  // 0 or 1
  std::optional<bool>* value;
};
struct ScaleField {  // 1, 2 or fit
  WindowScale* scale;
};
struct AddressField {  // [HOST:]PORT to listen on, kept as given
  std::string* value;
};
struct FormatField {  // table, csv or json
  ListFormat* format;
};
using OptionField = std::variant<double*, int32_t*, std::optional<double>*, std::optional<int32_t>*,
                                 FlagField, SwitchField, TextField, SizeField, PointField,
                                 PickField, ToolField, ScaleField, AddressField, FormatField>;

struct OptionRow {
  const char* name;
  const char* value;  // how the help shows the value; empty for a flag
  unsigned commands;
  OptionField field;
  double low;
  double high;
  // The help; "{range}" stands for "LOW to HIGH" of the row.
  const char* help;
};

// The table, its fields in `line`.
std::vector<OptionRow> OptionRows(CommandLine& line);

// The help of a row with its range written in.
std::string RowHelp(const OptionRow& row);

// Reads the arguments after the command's name into `line`, starting from
// the defaults already there. False with `error` set to one line naming the
// option at fault.
// An option is NAME VALUE or NAME=VALUE; an option of another command is
// named with the commands it applies to.
bool ParseCommandLine(Command command, int argc, const char* const* argv, CommandLine& line,
                      std::string& error);

// False with `error` naming the first option given whose row does not apply
// to `mode` (the command's bits that hold once its arguments are known, e.g.
// kForPanel | kForWindow for a panel window), and where it applies; or the
// first given without the option it needs (--wait without --flightgear).
bool CheckOptionsApply(const CommandLine& line, unsigned mode, std::string& error);

}  // namespace sim
