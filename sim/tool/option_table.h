// The options of render, animate and traffic as rows of one table: the
// option's name, the commands that take it, the field of the request it
// sets, the range of its value, and its help.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tool/frame_command.h"

namespace sim {

constexpr unsigned kForRender = 1;
constexpr unsigned kForAnimate = 2;
constexpr unsigned kForTraffic = 4;
constexpr unsigned kForFrames = kForRender | kForAnimate;
constexpr unsigned kForAll = kForFrames | kForTraffic;

unsigned CommandBit(FrameCommand command);

// What kind of value an option takes, and where it goes.
struct TextField {  // a non-empty text
  std::string* value;
};
struct SizeField {  // WIDTHxHEIGHT, each within the row's range
  FrameSettings* settings;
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
using OptionField =
    std::variant<double*, int32_t*, std::optional<double>*, std::optional<int32_t>*, SwitchField,
                 TextField, SizeField, PointField, PickField, ToolField>;

struct OptionRow {
  const char* name;
  const char* value;  // how the help shows the value
  unsigned commands;
  OptionField field;
  double low;
  double high;
  const char* help;
};

// The table, its fields in `request`.
std::vector<OptionRow> OptionRows(FrameRequest& request);

// The row of `name` for `command` in `rows`; null when there is none.
const OptionRow* FindOption(const std::vector<OptionRow>& rows, FrameCommand command,
                            const std::string& name);

// Reads `text` into the row's field; false with `problem` naming what was
// expected and what came.
bool ApplyOption(const OptionRow& row, const std::string& text, std::string& problem);

}  // namespace sim
