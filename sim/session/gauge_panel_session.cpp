#include "session/gauge_panel_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/ascii_text.h"
#include "gauge/gauge_model.h"

namespace sim {

namespace {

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

}  // namespace

bool WaitsForPick(const PanelHost& panel) {
  const double userAction = panel.Variable(PanelVariableName::kUserAction);
  const double actionStep = panel.Variable(PanelVariableName::kActionStep);
  for (const PickingTool& tool : kPickingTools) {
    if (userAction == tool.userAction && actionStep >= 0.0 && actionStep <= tool.lastStep)
      return true;
  }
  return false;
}

bool GaugePanelSession::Start(const PanelRunOptions& options, std::string& error) {
  options_ = options;
  startTime_ = options.traffic.time;
  run_ = StartSessionRun<PanelRun>(options_, error);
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
  pending_.HandOver(run_->Runtime().Seconds(),
                    [this](const GaugeEvent& event) { run_->AddEvent(event); });
  std::string error;
  // An update whose picture is not shown runs without the module's draw,
  // unless a measuring tool waits for a pick, whose steps move on in the
  // draws.
  const bool draw = paint || WaitsForPick(run_->Host().Panel());
  const bool stepped = draw ? run_->Step(paint, error, advance) : run_->StepWithoutDraw(error);
  if (!stepped) std::fprintf(stderr, "panel: %s\n", error.c_str());
  run_->PrintNewDiagnostics(stderr);
  // The trace as the window goes, not when its buffer is full.
  if (options_.trace != nullptr) std::fflush(options_.trace);
  if (advance) seconds_ += UpdatePacing::kPeriod;
  // Each event was delivered at this update: a recording names its time,
  // so that a replay delivers it at the same update.
  pending_.Delivered(run_->Runtime().Seconds());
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
  return pacing_.Advance(seconds, !pending_.Empty() || repaint_, interrupt_,
                         [this](bool advance, bool paint) { Step(advance, paint); });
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
  pending_.Mouse(kind, x, y);
}

bool GaugePanelSession::Set(const std::string& line, std::string& error) {
  return pending_.Set(line, error);
}

void GaugePanelSession::Watch() {
  std::vector<WatchedVariable> rows;
  AddWatchedRows(run_->Runtime(), run_->Sent(), rows);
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
  CarryChangeTimes(watched_, seconds_, rows);
  watched_ = std::move(rows);
}

std::vector<PanelArea> GaugePanelSession::Areas() const {
  std::vector<PanelArea> areas;
  std::vector<const GaugeArea*> which;
  if (run_ != nullptr) AddListedAreas(run_->Runtime(), GaugePlace(), areas, which);
  return areas;
}

int32_t GaugePanelSession::AreaIndexAt(int32_t x, int32_t y) const {
  const GaugeArea* area = AreaAt(x, y);
  if (area == nullptr) return -1;
  std::vector<PanelArea> areas;
  std::vector<const GaugeArea*> which;
  AddListedAreas(run_->Runtime(), GaugePlace(), areas, which);
  const auto found = std::find(which.begin(), which.end(), area);
  return found == which.end() ? -1 : static_cast<int32_t>(found - which.begin());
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

PanelCursor CursorOfArea(const GaugeArea* area) {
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
  if (area != nullptr) {
    for (const auto& entry : kCursors) {
      if (area->cursor == entry.name) return entry.cursor;
    }
  }
  return PanelCursor::kNormal;
}

PanelCursor GaugePanelSession::CursorAt(int32_t x, int32_t y) const {
  return CursorOfArea(AreaAt(x, y));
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
  pending_.Clear();
  watched_.clear();
  options_.traffic.time = startTime_ + seconds_;
  std::string error;
  run_ = StartSessionRun<PanelRun>(options_, error);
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
