#include "session/tool_moves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "base/file_paths.h"
#include "base/message_text.h"
#include "base/whole_number.h"
#include "gauge/gauge_events.h"
#include "gauge/gauge_runtime.h"
#include "scope/scope_targets.h"
#include "session/tool_options.h"

namespace sim {

namespace {

constexpr int32_t kToolCount = 4;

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

std::string SampleGaugePath() {
  // The release package keeps the gauge beside the program, in the folder
  // it goes to in the simulator; a build takes the source tree's.
  const std::string packaged = BesideProgram("Gauges/Velmara/Scope.xml");
  if (KindOfPath(packaged) == PathKind::kFile) return packaged;
  return VELMARA_SAMPLE_GAUGE;
}

std::string SampleGaugesFolder() {
  const std::string gauge = SampleGaugePath();
  const size_t file = gauge.find_last_of("/\\");
  const size_t folder = file == std::string::npos ? file : gauge.find_last_of("/\\", file - 1);
  return folder == std::string::npos ? std::string(".") : gauge.substr(0, folder);
}

namespace {

struct GaugePoint {
  double x = 0.0;
  double y = 0.0;
};

void CollectAreas(const GaugeArea& area, std::vector<const GaugeArea*>& areas) {
  areas.push_back(&area);
  for (const GaugeArea& nested : area.areas) CollectAreas(nested, areas);
}

bool ClicksLeft(const GaugeArea& area) {
  for (const GaugeClick& click : area.clicks) {
    if ((click.kinds & kClickLeftSingle) != 0) return true;
  }
  return false;
}

// The point to click for each tool: the middle of the first mouse area
// whose left click there chooses it. The gauge is read again onto a panel
// of its own, so that the trial clicks change nothing the module sees.
std::array<std::optional<GaugePoint>, kToolCount> FindToolButtons(const std::string& path) {
  std::array<std::optional<GaugePoint>, kToolCount> buttons;
  PanelHost trial;
  GaugeDiagnostics ignored(path);
  GaugeRuntime runtime(trial, ignored);
  if (!runtime.Load(path) || !runtime.Model().mouse) return buttons;
  std::vector<const GaugeArea*> areas;
  CollectAreas(*runtime.Model().mouse, areas);
  for (const GaugeArea* area : areas) {
    if (!ClicksLeft(*area)) continue;
    const GaugePoint middle{area->left + area->width / 2.0, area->top + area->height / 2.0};
    trial.SetVariable(PanelVariableName::kUserAction, 0.0);
    trial.SetVariable(PanelVariableName::kActionStep, 0.0);
    for (PointerEvent kind : {PointerEvent::kMove, PointerEvent::kLeft, PointerEvent::kLeftRelease})
      runtime.Deliver(GaugeEvent{0.0, kind, middle.x, middle.y});
    const int32_t tool = TruncateToInt32(trial.Variable(PanelVariableName::kUserAction));
    if (tool >= 1 && tool <= kToolCount && !buttons[tool - 1]) buttons[tool - 1] = middle;
  }
  return buttons;
}

}  // namespace

struct ToolMoveRunner::Gauge {
  Gauge(PanelHost& panel, const std::string& path)
      : diagnostics(path), runtime(panel, diagnostics) {}
  GaugeDiagnostics diagnostics;
  GaugeRuntime runtime;
  size_t reported = 0;
  std::array<std::optional<GaugePoint>, kToolCount> buttons;
  // The scope element: its corner in the gauge, and gauge pixels per
  // design unit.
  GaugePoint scope;
  double scaleX = 0.0;
  double scaleY = 0.0;
  // Where the pointer last was over the scope, in gauge pixels.
  double x = 0.0;
  double y = 0.0;
};

ToolMoveRunner::ToolMoveRunner() = default;
ToolMoveRunner::ToolMoveRunner(std::vector<GaugeMove> moves) : moves_(std::move(moves)) {}
ToolMoveRunner::~ToolMoveRunner() = default;
ToolMoveRunner::ToolMoveRunner(ToolMoveRunner&&) noexcept = default;
ToolMoveRunner& ToolMoveRunner::operator=(ToolMoveRunner&&) noexcept = default;

int32_t ToolMoveRunner::LastFrame() const {
  int32_t last = -1;
  for (const GaugeMove& move : moves_) last = std::max(last, move.frame);
  return last;
}

bool ToolMoveRunner::Start(PanelHost& panel, const std::string& path, std::string& error) {
  gauge_ = std::make_unique<Gauge>(panel, path);
  Gauge& gauge = *gauge_;
  ready_ = false;
  if (!gauge.runtime.Load(path) || gauge.diagnostics.HasError()) {
    for (const GaugeDiagnostic& diagnostic : gauge.diagnostics.All())
      log_.push_back(gauge.diagnostics.Line(diagnostic));
    error = path + ": the gauge cannot work the tool: it has errors";
    return false;
  }
  const GaugeCustomDraw* scope = gauge.runtime.CustomDraw();
  if (scope == nullptr || scope->width <= 0 || scope->height <= 0) {
    error = path + ": the gauge has no CustomDraw element for the scope to point at";
    return false;
  }
  gauge.scope = {gauge.runtime.CustomDrawX(), gauge.runtime.CustomDrawY()};
  gauge.scaleX = scope->width / kDesignWidth;
  gauge.scaleY = scope->height / kDesignHeight;
  gauge.buttons = FindToolButtons(path);
  for (const GaugeMove& move : moves_) {
    if (!move.userAction) continue;
    const int32_t tool = TruncateToInt32(*move.userAction);
    if (tool < 1 || tool > kToolCount || gauge.buttons[tool - 1]) continue;
    error = path + ": the gauge has no button for the tool " + ToolName(tool) +
            " (a mouse area whose left click sets L:User_Action to " + std::to_string(tool) + ")";
    return false;
  }
  ready_ = true;
  return true;
}

namespace {

// What the scope shows at the draw of this frame: the panel's zoom step and
// sources, and the AI aircraft as the module will hold them, the service's
// last answer unless the module asks again in this frame (its first, a
// new range, or more than a second after that answer).
std::vector<ScopeTarget> TargetsOfFrame(World& world, const PanelHost& panel,
                                        ScopeSwitches& switches) {
  switches.zoomStep = panel.Variable(PanelVariableName::kZoomStep);
  switches.simulatorShown = TruncateToInt32(panel.Variable(PanelVariableName::kSourceFsai)) != 0;
  switches.playersShown = TruncateToInt32(panel.Variable(PanelVariableName::kSourceHalvex)) != 0;
  switches.clientLoaded = world.Network().IsLoaded();
  switches.limitedMode = world.Service().LimitedMode();
  const std::optional<TrafficService::Answer>& answer = world.Service().LastAnswer();
  const std::optional<double> range = ZoomRangeNm(switches.zoomStep);
  const double radius = range ? TrafficQueryRadiusMetres(*range) : -1.0;
  const bool asksAgain =
      !answer || answer->radiusMetres != radius || answer->clock + 1.0 < world.Model().Clock();
  return ScopeTargets(world.Model(), switches, asksAgain ? nullptr : &answer->aircraft);
}

}  // namespace

bool ToolMoveRunner::HoldsTime(int32_t frame) const {
  return std::any_of(moves_.begin(), moves_.end(), [&](const GaugeMove& move) {
    return move.frame == frame && move.click && !move.pointAt.empty();
  });
}

void ToolMoveRunner::BeforeFrame(int32_t frame, PanelHost& panel, World* world) {
  std::string error;
  if (!gauge_ && !Start(panel, SampleGaugePath(), error)) log_.push_back(error);
  if (!ready_) {
    allFound_ = false;
    return;
  }
  Gauge& gauge = *gauge_;
  std::vector<GaugeEvent> events;
  auto press = [&](double x, double y) {
    events.push_back(GaugeEvent{0.0, PointerEvent::kMove, x, y});
    events.push_back(GaugeEvent{0.0, PointerEvent::kLeft, x, y});
    events.push_back(GaugeEvent{0.0, PointerEvent::kLeftRelease, x, y});
  };
  // A point of the design space over the gauge's scope element.
  auto over = [&](double x, double y) {
    gauge.x = gauge.scope.x + std::clamp(x, 0.0, kDesignWidth - 1.0) * gauge.scaleX;
    gauge.y = gauge.scope.y + std::clamp(y, 0.0, kDesignHeight - 1.0) * gauge.scaleY;
    events.push_back(GaugeEvent{0.0, PointerEvent::kMove, gauge.x, gauge.y});
  };
  bool chose = false;
  bool clicked = false;
  picking_.clear();
  // Pointing at an aircraft waits for the gauge's update, which may set the
  // zoom step and the sources the scope is drawn with.
  std::vector<const GaugeMove*> pointing;
  for (const GaugeMove& move : moves_) {
    if (move.frame != frame) continue;
    if (move.userAction && *move.userAction >= 1 && *move.userAction <= kToolCount) {
      const GaugePoint& button = *gauge.buttons[TruncateToInt32(*move.userAction) - 1];
      press(button.x, button.y);
      chose = true;
    }
    if (!move.pointAt.empty()) {
      pointing.push_back(&move);
      continue;
    }
    if (move.mouseX || move.mouseY) over(move.mouseX.value_or(0.0), move.mouseY.value_or(0.0));
    if (move.click) {
      press(gauge.x, gauge.y);
      clicked = true;
    }
  }
  const int32_t stepBefore = TruncateToInt32(panel.Variable(PanelVariableName::kActionStep));
  gauge.runtime.Tick();
  for (const GaugeEvent& event : events) gauge.runtime.Deliver(event);
  gauge.runtime.Update();
  events.clear();
  for (const GaugeMove* move : pointing) {
    std::string problem = "no aircraft has the callsign " + Quoted(move->pointAt);
    std::optional<DesignPoint> point;
    if (world != nullptr) {
      ScopeSwitches switches;
      const std::vector<ScopeTarget> targets = TargetsOfFrame(*world, panel, switches);
      point = PickPoint(targets, move->pointAt, switches, problem);
    }
    if (!point) {
      if (allFound_) problem_ = problem;
      allFound_ = false;
      log_.push_back(Line("frame %d: %s cannot be picked", frame, move->pointAt.c_str()));
      continue;
    }
    over(point->x, point->y);
    log_.push_back(Line("frame %d: pointer on %s at (%.1f, %.1f)", frame, move->pointAt.c_str(),
                        point->x, point->y));
    if (move->click) {
      press(gauge.x, gauge.y);
      clicked = true;
      picking_ = move->pointAt;
    }
  }
  for (const GaugeEvent& event : events) gauge.runtime.Deliver(event);
  if (chose) {
    log_.push_back(Line("frame %d: gauge sets tool %.0f, step %.0f", frame,
                        panel.Variable(PanelVariableName::kUserAction),
                        panel.Variable(PanelVariableName::kActionStep)));
  }
  if (clicked) {
    const int32_t step = TruncateToInt32(panel.Variable(PanelVariableName::kActionStep));
    pickStep_ = step;
    if (step == stepBefore && !chose)
      log_.push_back(Line("frame %d: click, step %d stays for the module", frame, step));
    else
      log_.push_back(Line("frame %d: click, step %d", frame, step));
  }
  const auto& all = gauge.diagnostics.All();
  for (; gauge.reported < all.size(); ++gauge.reported) {
    log_.push_back(gauge.diagnostics.Line(all[gauge.reported]));
    if (all[gauge.reported].error) allFound_ = false;
  }
}

void ToolMoveRunner::AfterFrame(int32_t frame, const PanelHost& panel) {
  const auto& writes = panel.Writes();
  for (; writesSeen_ < writes.size(); ++writesSeen_) {
    const auto& [name, value] = writes[writesSeen_];
    if (name != PanelVariableName::kUserAction && name != PanelVariableName::kActionStep) continue;
    log_.push_back(Line("frame %d: module writes %s = %.0f", frame, name.c_str(), value));
    // A pick moves the step on when it hits and back when it misses.
    if (!picking_.empty() && name == PanelVariableName::kActionStep && value < pickStep_) {
      if (allFound_)
        problem_ = "the module picked no aircraft where " + Quoted(picking_) + " is drawn";
      allFound_ = false;
    }
  }
  picking_.clear();
}

void GaugeFrameParts::Advance(int32_t frame) {
  if (world_ != nullptr && secondsPerFrame_ > 0.0 && !gauge_->HoldsTime(frame))
    world_->Advance(secondsPerFrame_);
}

bool GaugeFrameParts::Update(int32_t frame, std::string&) {
  gauge_->BeforeFrame(frame, *panel_, world_);
  return true;
}

void GaugeFrameParts::ReadBack(int32_t frame) {
  gauge_->AfterFrame(frame, *panel_);
}

bool RunGaugeFrames(SimulatedHost& host, World* world, ToolMoveRunner& gauge, void* deviceContext,
                    int32_t width, int32_t height, int32_t frames, double secondsPerFrame) {
  GaugeFrameParts parts(host.Panel(), world, gauge, secondsPerFrame);
  FrameLoop loop(host, parts);
  std::string error;
  return loop.Run({deviceContext, width, height}, frames, error);
}

}  // namespace sim
