#include "session/gauge_panel_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/ascii_text.h"
#include "gauge/gauge_model.h"

namespace sim {

namespace {

constexpr double kUpdatePeriod = 1.0 / kGaugeUpdatesPerSecond;
// Updates one Advance runs at most: a stalled window catches up no further.
constexpr int32_t kMostUpdates = 36;
// Variables and areas listed at most: a gauge that names more shows the
// first ones, and its updates stay quick.
constexpr size_t kMostWatched = 1000;
constexpr size_t kMostListedAreas = 1000;

// The measuring tools that pick an aircraft, as the gauge numbers them in
// "User_Action", and the last step of each ("Action_Step") before its
// picks are done: aircraft to aircraft picks at steps 1 and 3, the heading
// marker at step 1. The module picks inside its draw and writes the step
// that follows; the draws after it store the pointer that the next click
// picks at.
struct PickingTool {
  double userAction;
  double lastStep;
};
constexpr PickingTool kPickingTools[] = {{2.0, 3.0}, {4.0, 1.0}};

bool WaitsForPick(double userAction, double actionStep) {
  for (const PickingTool& tool : kPickingTools) {
    if (userAction == tool.userAction && actionStep >= 0.0 && actionStep <= tool.lastStep)
      return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<PanelRun> GaugePanelSession::StartRun(std::string& error) {
  auto run = std::make_unique<PanelRun>();
  const bool started = run->Start(options_, error);
  run->PrintNewDiagnostics(stderr);
  if (!started) return nullptr;
  return run;
}

bool GaugePanelSession::Start(const PanelRunOptions& options, std::string& error) {
  options_ = options;
  startTime_ = options.traffic.time;
  run_ = StartRun(error);
  if (run_ == nullptr) return false;
  // Once: a reading of the gauge again attaches the same traffic.
  for (const std::string& warning : run_->Warnings())
    std::fprintf(stderr, "velmara-sim panel: warning: %s\n", warning.c_str());
  const GaugeModel& model = run_->Runtime().Model();
  width_ = model.width;
  height_ = model.height;
  name_ = model.name.empty() ? options.gaugePath : model.name;
  Step(true, true);
  return true;
}

void GaugePanelSession::Step(bool advance, bool paint) {
  for (Waiting& waiting : waiting_) {
    waiting.event.time = run_->Runtime().Seconds();
    run_->AddEvent(waiting.event);
  }
  std::string error;
  // An update whose picture is not shown runs without the module's draw,
  // unless a measuring tool waits for a pick, whose steps move on in the
  // draws.
  const PanelHost& panel = run_->Host().Panel();
  const bool draw = paint || WaitsForPick(panel.Variable(PanelVariableName::kUserAction),
                                          panel.Variable(PanelVariableName::kActionStep));
  const bool stepped = draw ? run_->Step(paint, error, advance) : run_->StepWithoutDraw(error);
  if (!stepped) std::fprintf(stderr, "panel: %s\n", error.c_str());
  run_->PrintNewDiagnostics(stderr);
  // The trace as the window goes, not when its buffer is full.
  if (options_.trace != nullptr) std::fflush(options_.trace);
  if (advance) seconds_ += kUpdatePeriod;
  // Each event was delivered at this update: a recording names its time,
  // so that a replay delivers it at the same update.
  if (recording_ && delivered_.size() + waiting_.size() <= kMostGaugeEvents) {
    for (Waiting& waiting : waiting_) {
      waiting.event.time = run_->Runtime().Seconds();
      delivered_.push_back(waiting.line.empty()
                               ? PointerEventLine(waiting.event)
                               : EventTimeText(waiting.event.time) + " " + waiting.line);
    }
  }
  waiting_.clear();
  Watch();
  zoomStep_ = run_->Host().Panel().Variable(PanelVariableName::kZoomStep);
  if (!paint) return;
  repaint_ = false;
  pictureWidth_ = run_->Painter().Width();
  pictureHeight_ = run_->Painter().Height();
  run_->Painter().ReadPixels(picture_);
  for (uint32_t& pixel : picture_) pixel |= 0xFF000000u;
}

bool GaugePanelSession::Advance(double seconds) {
  if (run_ == nullptr) return false;
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  owed_ = std::min(owed_ + seconds, kMostUpdates * kUpdatePeriod);
  const int32_t due = static_cast<int32_t>(std::floor(owed_ / kUpdatePeriod));
  owed_ -= due * kUpdatePeriod;
  for (int32_t update = 1; update <= due; ++update) {
    if (update > 1 && interrupt_ != nullptr && interrupt_->load()) {
      owed_ += (due - update + 1) * kUpdatePeriod;
      return true;
    }
    Step(true, update == due);
  }
  const bool stepped = due == 0 && paused_ && (!waiting_.empty() || repaint_);
  if (stepped) Step(false, true);
  return due > 0 || stepped;
}

double GaugePanelSession::UntilUpdate() const {
  return std::max(0.0, kUpdatePeriod - owed_);
}

double GaugePanelSession::UpdatePeriod() const {
  return kUpdatePeriod;
}

void GaugePanelSession::SetScale(double scale) {
  if (run_ == nullptr || scale == scale_) return;
  std::string error;
  if (!run_->SetScale(scale, error)) {
    std::fprintf(stderr, "panel: %s\n", error.c_str());
    return;
  }
  scale_ = scale;
  repaint_ = true;
}

void GaugePanelSession::Mouse(PointerEvent kind, int32_t x, int32_t y) {
  // Moves between two updates come to the last one, as the panel samples
  // the pointer; every click counts.
  if (kind == PointerEvent::kMove && !waiting_.empty() &&
      waiting_.back().event.kind == PointerEvent::kMove && waiting_.back().line.empty())
    waiting_.pop_back();
  GaugeEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  waiting_.push_back(Waiting{event, std::string()});
}

bool GaugePanelSession::Set(const std::string& line, std::string& error) {
  std::vector<GaugeEvent> events;
  GaugeDiagnostics diagnostics("the value");
  if (line.compare(0, 4, "set ") != 0) {
    error = "expected set L:NAME VALUE or set A:NAME VALUE [UNIT]";
    return false;
  }
  if (!ParseGaugeEvents("0 " + line, events, diagnostics) || events.size() != 1) {
    error = diagnostics.All().empty() ? "the value does not read" : diagnostics.All()[0].message;
    return false;
  }
  waiting_.push_back(Waiting{events[0], line});
  return true;
}

void GaugePanelSession::Watch() {
  GaugeRuntime& runtime = run_->Runtime();
  const std::vector<GaugeRuntime::VariableUse>& uses = runtime.VariableUses();
  std::vector<WatchedVariable> rows(std::min(uses.size(), kMostWatched));
  for (size_t i = 0; i < rows.size(); ++i) {
    const GaugeRuntime::VariableUse& use = uses[i];
    WatchedVariable& row = rows[i];
    row.name = use.name;
    row.unit = use.unit;
    row.settable = use.kind == 'L' || (use.kind == 'A' && !use.text);
    char text[64];
    if (use.kind == 'K') {
      // Sent, not read: how often, and the last value.
      if (const PanelRun::SentEvent* sent = run_->Sent(use.name)) {
        std::snprintf(text, sizeof text, "%.6g (%lld sent)", sent->value,
                      static_cast<long long>(sent->count));
        row.value = text;
      }
    } else if (use.text) {
      row.value = runtime.TextOf(use);
    } else {
      std::snprintf(text, sizeof text, "%.6g", runtime.ValueOf(use));
      row.value = text;
    }
  }
  // The module's properties the gauge does not name, after those it does.
  for (PanelRun::Property& property : run_->ModuleProperties()) {
    const bool named = std::any_of(rows.begin(), rows.end(), [&](const WatchedVariable& row) {
      return SameIgnoringCase(row.name, property.name);
    });
    if (named || rows.size() >= kMostWatched) continue;
    WatchedVariable row;
    row.name = std::move(property.name);
    row.value = std::move(property.value);
    rows.push_back(std::move(row));
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    WatchedVariable& row = rows[i];
    if (i < watched_.size() && watched_[i].name == row.name && watched_[i].unit == row.unit)
      row.changed = watched_[i].value == row.value ? watched_[i].changed : seconds_;
  }
  watched_ = std::move(rows);
}

std::vector<const GaugeArea*> GaugePanelSession::ListedAreas() const {
  std::vector<const GaugeArea*> listed;
  if (run_ == nullptr) return listed;
  for (const GaugeArea* area : run_->Runtime().ShownAreas()) {
    if (listed.size() == kMostListedAreas) break;
    if (!area->clicks.empty() || !run_->Runtime().Tooltip(*area).empty()) listed.push_back(area);
  }
  return listed;
}

std::vector<PanelArea> GaugePanelSession::Areas() const {
  std::vector<PanelArea> areas;
  for (const GaugeArea* area : ListedAreas()) {
    PanelArea listed{area->left,
                     area->top,
                     area->width,
                     area->height,
                     std::string(run_->Runtime().Tooltip(*area)),
                     std::string()};
    uint32_t kinds = 0;
    for (const GaugeClick& click : area->clicks) kinds |= click.kinds;
    for (uint32_t bit = 1; bit != 0 && bit <= kinds; bit <<= 1) {
      const char* name = (kinds & bit) != 0 ? ClickKindName(bit) : nullptr;
      if (name != nullptr) listed.clicks += (listed.clicks.empty() ? "" : " ") + std::string(name);
    }
    areas.push_back(std::move(listed));
  }
  return areas;
}

int32_t GaugePanelSession::AreaIndexAt(int32_t x, int32_t y) const {
  const GaugeArea* area = AreaAt(x, y);
  if (area == nullptr) return -1;
  const std::vector<const GaugeArea*> listed = ListedAreas();
  for (size_t i = 0; i < listed.size(); ++i) {
    if (listed[i] == area) return static_cast<int32_t>(i);
  }
  return -1;
}

void GaugePanelSession::SetRecording(bool on) {
  recording_ = on;
  if (!on) delivered_.clear();
}

std::vector<std::string> GaugePanelSession::TakeDelivered() {
  std::vector<std::string> taken;
  taken.swap(delivered_);
  return taken;
}

std::string GaugePanelSession::Status() const {
  // The zoom step is the scope's: a gauge without it has nothing to say.
  if (run_ == nullptr || !run_->HasScope()) return std::string();
  char text[32];
  std::snprintf(text, sizeof text, "zoom %.6g", std::isfinite(zoomStep_) ? zoomStep_ : 0.0);
  return text;
}

const GaugeArea* GaugePanelSession::AreaAt(int32_t x, int32_t y) const {
  if (run_ == nullptr) return nullptr;
  return run_->Runtime().AreaAt(x, y);
}

PanelCursor GaugePanelSession::CursorAt(int32_t x, int32_t y) const {
  static const struct {
    const char* name;
    PanelCursor cursor;
  } kCursors[] = {{"Crosshair", PanelCursor::kCrosshair},
                  {"Hand", PanelCursor::kHand},
                  {"Grab", PanelCursor::kHand},
                  {"UpArrow", PanelCursor::kUpArrow},
                  {"DownArrow", PanelCursor::kDownArrow},
                  {"LeftArrow", PanelCursor::kLeftArrow},
                  {"RightArrow", PanelCursor::kRightArrow}};
  const GaugeArea* area = AreaAt(x, y);
  if (area != nullptr) {
    for (const auto& entry : kCursors) {
      if (area->cursor == entry.name) return entry.cursor;
    }
  }
  return PanelCursor::kNormal;
}

std::string GaugePanelSession::TooltipAt(int32_t x, int32_t y) const {
  const GaugeArea* area = AreaAt(x, y);
  return area != nullptr ? std::string(run_->Runtime().Tooltip(*area)) : std::string();
}

std::vector<std::string> GaugePanelSession::Files() const {
  std::vector<std::string> files = {options_.gaugePath};
  if (run_ == nullptr) return files;
  for (std::string& bitmap : GaugeBitmapFiles(run_->Runtime().Model()))
    files.push_back(std::move(bitmap));
  return files;
}

bool GaugePanelSession::Reload(std::string& errors) {
  // Read and checked first, without the module: a gauge that does not read
  // leaves the running one as it is.
  GaugeModel model;
  GaugeDiagnostics diagnostics(options_.gaugePath);
  const bool read = LoadGaugeModel(options_.gaugePath, model, diagnostics, options_.gaugeSize);
  errors = diagnostics.Lines(true);
  if (!read || diagnostics.HasError()) {
    if (errors.empty()) errors = options_.gaugePath + ": the gauge does not read\n";
    return false;
  }
  // One module in the process at a time: the running one goes first. The
  // traffic goes on from where it was.
  run_.reset();
  waiting_.clear();
  watched_.clear();
  options_.traffic.time = startTime_ + seconds_;
  std::string error;
  run_ = StartRun(error);
  if (run_ == nullptr) {
    errors = error + "\n";
    return false;
  }
  const GaugeModel& loaded = run_->Runtime().Model();
  width_ = loaded.width;
  height_ = loaded.height;
  name_ = loaded.name.empty() ? options_.gaugePath : loaded.name;
  // The new gauge at the scale the window shows, if it can be had.
  if (scale_ != 1.0 && !run_->SetScale(scale_, error)) {
    std::fprintf(stderr, "panel: %s\n", error.c_str());
    scale_ = 1.0;
  }
  Step(true, true);
  return true;
}

std::string GaugePanelSession::Notice() const {
  World* world = run_ != nullptr ? run_->World() : nullptr;
  return world != nullptr && world->Live() != nullptr ? world->Live()->Status() : std::string();
}

}  // namespace sim
