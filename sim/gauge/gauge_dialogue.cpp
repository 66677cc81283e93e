#include "gauge/gauge_dialogue.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "gauge/aircraft_placement.h"

namespace sim {

namespace {

constexpr const char kUserAction[] = "User_Action";
constexpr const char kActionStep[] = "Action_Step";
constexpr const char kMouseX[] = "Mouse_Move_X";
constexpr const char kMouseY[] = "Mouse_Move_Y";

// The gauge's own integer view of a variable.
int32_t Whole(double value) {
  if (!(std::fabs(value) < 2147483648.0)) return 0;
  return static_cast<int32_t>(value);
}

// The steps in which the module picks and writes the next step itself.
bool IsPickStep(int32_t action, int32_t step) {
  return (action == 2 && (step == 1 || step == 3)) || (action == 4 && step == 1);
}

std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Line(const char* format, ...) {
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  return line;
}

GaugeMove Choose(int32_t frame, MeasuringTool tool) {
  GaugeMove move;
  move.frame = frame;
  move.userAction = static_cast<double>(static_cast<int32_t>(tool));
  move.actionStep = 0.0;
  return move;
}

GaugeMove PointAt(int32_t frame, const std::string& callsign, bool click = false) {
  GaugeMove move;
  move.frame = frame;
  move.pointAt = callsign;
  move.click = click;
  return move;
}

GaugeMove PointTo(int32_t frame, const DesignPoint& point, bool click = false) {
  GaugeMove move;
  move.frame = frame;
  move.mouseX = point.x;
  move.mouseY = point.y;
  move.click = click;
  return move;
}

GaugeMove ClickAt(int32_t frame) {
  GaugeMove move;
  move.frame = frame;
  move.click = true;
  return move;
}

}  // namespace

std::vector<GaugeMove> ToolMoves(MeasuringTool tool, const std::vector<std::string>& aircraft,
                                 const std::vector<DesignPoint>& points) {
  const std::string first = aircraft.size() > 0 ? aircraft[0] : std::string();
  const std::string second = aircraft.size() > 1 ? aircraft[1] : first;
  const DesignPoint from = points.size() > 0 ? points[0] : DesignPoint{626.0, 552.0};
  const DesignPoint to = points.size() > 1 ? points[1] : from;
  std::vector<GaugeMove> moves = {Choose(0, tool)};
  switch (tool) {
    case MeasuringTool::kOwnAircraftToPoint:
      // The line follows the pointer, and a click holds it there.
      moves.push_back(PointTo(0, from));
      moves.push_back(ClickAt(1));
      break;
    case MeasuringTool::kAircraftToAircraft:
      // Point at the first, click to pick it; the same for the second; the
      // module moves the step on after each pick, and then measures.
      moves.push_back(PointAt(0, first));
      moves.push_back(PointAt(1, first, true));
      moves.push_back(PointAt(2, second));
      moves.push_back(PointAt(3, second, true));
      break;
    case MeasuringTool::kPointToPoint:
      moves.push_back(PointTo(0, from));
      moves.push_back(PointTo(1, to, true));
      moves.push_back(ClickAt(2));
      break;
    case MeasuringTool::kAircraftMarker:
      moves.push_back(PointAt(0, first));
      moves.push_back(PointAt(1, first, true));
      break;
  }
  return moves;
}

int32_t GaugeDialogue::LastFrame() const {
  int32_t last = -1;
  for (const GaugeMove& move : moves_) last = std::max(last, move.frame);
  return last;
}

void GaugeDialogue::BeforeFrame(int32_t frame, PanelHost& panel, const TrafficModel* model) {
  for (const GaugeMove& move : moves_) {
    if (move.frame != frame) continue;
    if (move.userAction) panel.SetVariable(kUserAction, *move.userAction);
    if (move.actionStep) panel.SetVariable(kActionStep, *move.actionStep);
    if (move.userAction || move.actionStep) {
      log_.push_back(Line("frame %d: gauge sets tool %.0f, step %.0f", frame,
                          panel.Variable(kUserAction), panel.Variable(kActionStep)));
    }
    if (move.mouseX) panel.SetVariable(kMouseX, std::clamp(*move.mouseX, 0.0, kDesignWidth));
    if (move.mouseY) panel.SetVariable(kMouseY, std::clamp(*move.mouseY, 0.0, kDesignHeight));
    if (!move.pointAt.empty()) {
      const std::optional<DesignPoint> point =
          model != nullptr ? WhereDrawn(*model, move.pointAt, panel.Variable("ZoomStep0"))
                           : std::nullopt;
      if (point) {
        panel.SetVariable(kMouseX, point->x);
        panel.SetVariable(kMouseY, point->y);
        log_.push_back(Line("frame %d: pointer on %s at (%.1f, %.1f)", frame, move.pointAt.c_str(),
                            point->x, point->y));
      } else {
        if (allFound_) firstMissed_ = move.pointAt;
        allFound_ = false;
        log_.push_back(Line("frame %d: %s is not on the scope", frame, move.pointAt.c_str()));
      }
    }
    if (move.click) Click(frame, panel);
  }
}

void GaugeDialogue::Click(int32_t frame, PanelHost& panel) {
  const int32_t action = Whole(panel.Variable(kUserAction));
  const int32_t step = Whole(panel.Variable(kActionStep));
  if (action < 1 || action > 4 || IsPickStep(action, step)) {
    log_.push_back(Line("frame %d: click, step %d stays for the module", frame, step));
    return;
  }
  panel.SetVariable(kActionStep, step + 1.0);
  log_.push_back(Line("frame %d: click, step %d", frame, step + 1));
}

void GaugeDialogue::AfterFrame(int32_t frame, const PanelHost& panel) {
  const auto& writes = panel.Writes();
  for (; writesSeen_ < writes.size(); ++writesSeen_) {
    const auto& [name, value] = writes[writesSeen_];
    if (name != kUserAction && name != kActionStep) continue;
    log_.push_back(Line("frame %d: module writes %s = %.0f", frame, name.c_str(), value));
  }
}

bool RunGaugeFrames(SimulatedHost& host, World* world, GaugeDialogue& gauge, void* deviceContext,
                    int32_t width, int32_t height, int32_t frames, double secondsPerFrame) {
  for (int32_t frame = 0; frame < frames; ++frame) {
    gauge.BeforeFrame(frame, host.Panel(), world != nullptr ? &world->Model() : nullptr);
    if (!host.Draw(deviceContext, width, height)) return false;
    gauge.AfterFrame(frame, host.Panel());
    if (world != nullptr && frame + 1 < frames) world->Advance(secondsPerFrame);
  }
  return true;
}

}  // namespace sim
