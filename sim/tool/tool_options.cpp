#include "tool/tool_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "gauge/gauge_dialogue.h"

namespace sim {

namespace {

bool ParseDouble(const char* text, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && errno == 0;
}

bool ParsePoint(const char* text, DesignPoint& point) {
  const std::string both = text;
  const size_t comma = both.find(',');
  if (comma == std::string::npos) return false;
  return ParseDouble(both.substr(0, comma).c_str(), point.x) &&
         ParseDouble(both.substr(comma + 1).c_str(), point.y);
}

struct ToolName {
  const char* name;
  MeasuringTool tool;
  size_t picks;
  size_t points;
};
constexpr ToolName kTools[] = {
    {"own-point", MeasuringTool::kOwnAircraftToPoint, 0, 1},
    {"aircraft", MeasuringTool::kAircraftToAircraft, 2, 0},
    {"points", MeasuringTool::kPointToPoint, 0, 2},
    {"marker", MeasuringTool::kAircraftMarker, 1, 0},
};

const ToolName* FindTool(int32_t tool) {
  for (const ToolName& entry : kTools) {
    if (static_cast<int32_t>(entry.tool) == tool) return &entry;
  }
  return nullptr;
}

}  // namespace

bool ParseToolOption(const std::string& name, const char* value, ToolOptions& options) {
  if (name == "--seconds-per-frame") {
    return ParseDouble(value, options.secondsPerFrame) && options.secondsPerFrame >= 0.0 &&
           options.secondsPerFrame <= 3600.0;
  }
  if (name == "--tool") {
    for (const ToolName& entry : kTools) {
      if (entry.name == std::string(value)) {
        options.tool = static_cast<int32_t>(entry.tool);
        return true;
      }
    }
    return false;
  }
  if (name == "--pick") {
    options.picks.push_back(value);
    return true;
  }
  if (name == "--point") {
    DesignPoint point;
    if (!ParsePoint(value, point)) return false;
    options.points.push_back(point);
    return true;
  }
  return false;
}

bool CheckToolOptions(const ToolOptions& options, std::string& error) {
  const ToolName* tool = FindTool(options.tool);
  if (tool == nullptr) {
    if (options.picks.empty() && options.points.empty()) return true;
    error = "--pick and --point need a --tool";
    return false;
  }
  if (options.picks.size() != tool->picks || options.points.size() != tool->points) {
    error = std::string("--tool ") + tool->name + " takes " + std::to_string(tool->picks) +
            " --pick and " + std::to_string(tool->points) + " --point";
    return false;
  }
  return true;
}

bool RunToolFrames(SimulatedHost& host, FrameCanvas& canvas, const FrameSettings& settings,
                   int32_t frames, const ToolOptions& options, World* world, FILE* report,
                   std::string& error) {
  const ToolName* tool = FindTool(options.tool);
  if (tool == nullptr) {
    if (RunFrames(host, canvas, settings, frames)) return true;
    error = "the element drew no frame";
    return false;
  }
  GaugeDialogue gauge(ToolMoves(tool->tool, options.picks, options.points));
  ApplyFrameSettings(host, settings);
  const bool drawn =
      RunGaugeFrames(host, world, gauge, canvas.DeviceContext(), settings.width, settings.height,
                     std::max(frames, gauge.LastFrame() + 2), options.secondsPerFrame);
  for (const std::string& line : gauge.Log()) std::fprintf(report, "  %s\n", line.c_str());
  if (!drawn) {
    error = "the element drew no frame";
    return false;
  }
  if (!gauge.AllFound()) {
    error = "an aircraft to pick is not on the scope";
    return false;
  }
  return true;
}

}  // namespace sim
