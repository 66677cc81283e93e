#include "session/tool_options.h"

namespace sim {

namespace {

struct ToolEntry {
  const char* name;
  MeasuringTool tool;
  size_t picks;
  size_t points;
};
constexpr ToolEntry kTools[] = {
    {"own-point", MeasuringTool::kOwnAircraftToPoint, 0, 1},
    {"aircraft", MeasuringTool::kAircraftToAircraft, 2, 0},
    {"points", MeasuringTool::kPointToPoint, 0, 2},
    {"marker", MeasuringTool::kAircraftMarker, 1, 0},
};

const ToolEntry* FindTool(int32_t tool) {
  for (const ToolEntry& entry : kTools) {
    if (static_cast<int32_t>(entry.tool) == tool) return &entry;
  }
  return nullptr;
}

std::string Count(size_t count, const char* what) {
  return std::to_string(count) + " " + what;
}

}  // namespace

bool FindToolByName(const std::string& name, int32_t& tool) {
  for (const ToolEntry& entry : kTools) {
    if (name == entry.name) {
      tool = static_cast<int32_t>(entry.tool);
      return true;
    }
  }
  return false;
}

const char* ToolName(int32_t tool) {
  const ToolEntry* entry = FindTool(tool);
  return entry != nullptr ? entry->name : "";
}

const char* ToolNames() {
  return "own-point|aircraft|points|marker";
}

bool CheckToolOptions(const ToolOptions& options, std::string& error) {
  const ToolEntry* tool = FindTool(options.tool);
  if (tool == nullptr) {
    if (options.picks.empty() && options.points.empty()) return true;
    error = "--pick and --point need a --tool";
    return false;
  }
  if (options.picks.size() != tool->picks || options.points.size() != tool->points) {
    error = std::string("--tool ") + tool->name + " takes " + Count(tool->picks, "--pick") +
            " and " + Count(tool->points, "--point") + ", got " +
            Count(options.picks.size(), "--pick") + " and " +
            Count(options.points.size(), "--point");
    return false;
  }
  return true;
}

std::vector<GaugeMove> ToolOptionMoves(const ToolOptions& options) {
  const ToolEntry* tool = FindTool(options.tool);
  if (tool == nullptr) return {};
  return ToolMoves(tool->tool, options.picks, options.points);
}

}  // namespace sim
