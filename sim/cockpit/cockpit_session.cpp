/*
 * Keeps one running panel for a viewer: it steps the run, scales its picture, and answers
 * questions about the areas under the pointer. Input waits in pending_ until Step hands it to the
 * run, and painted steps refresh picture_. The session's own seconds_ outlives a run, so Reload
 * can replace the run and carry the time on. Start must succeed before Reload is of use, and run_
 * is null after a failed start of either kind, which the public queries allow for.
 */
#include "cockpit/cockpit_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cockpit/cockpit_picture.h"
#include "session/gauge_panel_session.h"

namespace sim {

bool CockpitSession::Start(const CockpitOptions& options, std::string& error) {
  options_ = options;
  // Loads the other windows whatever the caller asked, so that ToggleWindow has them to open.
  options_.allWindows = true;
  startTime_ = options.traffic.time;
  run_ = StartSessionRun<CockpitRun>(options_, error);
  if (run_ == nullptr) return false;
  for (const std::string& warning : run_->Warnings())
    std::fprintf(stderr, "velmara-sim panel: warning: %s\n", warning.c_str());
  const std::vector<CockpitRun::WindowView> windows = run_->Windows();
  name_ = windows.front().title.empty() ? options.panelPath : windows.front().title;
  Step(true, true);
  return true;
}

int32_t CockpitSession::Width() const {
  return run_ != nullptr ? run_->Width() : 0;
}

int32_t CockpitSession::Height() const {
  return run_ != nullptr ? run_->Height() : 0;
}

// Needs a run: Start and Reload call it only after a successful start, and Advance checks first. A
// failed update is printed and the rest of the step still happens.
void CockpitSession::Step(bool advance, bool paint) {
  pending_.HandOver(run_->Seconds(), [this](const GaugeEvent& event) { run_->AddEvent(event); });
  std::string error;
  // An update whose picture is not shown runs without the module's draw,
  // unless a measuring tool waits for a pick.
  const bool draw = paint || WaitsForPick(run_->Host().Panel());
  if (!run_->Step(paint, error, advance, draw)) std::fprintf(stderr, "panel: %s\n", error.c_str());
  run_->PrintNewDiagnostics(stderr);
  // The trace as the window goes, not when its buffer is full.
  if (options_.trace != nullptr) std::fflush(options_.trace);
  if (advance) seconds_ += UpdatePacing::kPeriod;
  // Each event was delivered at this update: a recording names its time,
  // so that a replay delivers it at the same update.
  pending_.Delivered(run_->Seconds());
  Watch();
  zoomStep_ = run_->Host().Panel().Variable(PanelVariableName::kZoomStep);
  // An unpainted step leaves repaint_ set, so a new scale or a toggled window still gets its
  // picture later.
  if (!paint) return;
  repaint_ = false;
  // Rounded to the nearest pixel and never below 1: a width of 1001 at scale 0.5 gives 501, and a
  // width of 3 at 0.1 gives 1 instead of an empty picture.
  pictureWidth_ = std::max(1, static_cast<int32_t>(std::lround(run_->Width() * scale_)));
  pictureHeight_ = std::max(1, static_cast<int32_t>(std::lround(run_->Height() * scale_)));
  picture_.resize(static_cast<size_t>(pictureWidth_) * pictureHeight_);
  LayWindow(run_->Picture(), run_->Width(), run_->Height(), {0, 0, pictureWidth_, pictureHeight_},
            picture_, pictureWidth_, pictureHeight_);
  // The run's pixels are 0xRRGGBB, so the top byte is filled here: 0x00FF00FF becomes 0xFFFF00FF.
  for (uint32_t& pixel : picture_) pixel |= 0xFF000000u;
}

bool CockpitSession::Advance(double seconds) {
  if (run_ == nullptr) return false;
  return pacing_.Advance(seconds, !pending_.Empty() || repaint_, interrupt_,
                         [this](bool advance, bool paint) { Step(advance, paint); });
}

void CockpitSession::SetScale(double scale) {
  // A scale of exactly 8 is accepted. An unchanged scale returns early and so asks for no repaint.
  if (!std::isfinite(scale) || scale <= 0.0 || scale > 8.0 || scale == scale_) return;
  scale_ = scale;
  repaint_ = true;
}

void CockpitSession::Mouse(PointerEvent kind, int32_t x, int32_t y) {
  pending_.Mouse(kind, x, y);
}

bool CockpitSession::Set(const std::string& line, std::string& error) {
  return pending_.Set(line, error);
}

void CockpitSession::Watch() {
  std::vector<WatchedVariable> rows;
  for (GaugeRuntime* runtime : run_->Runtimes()) AddWatchedRows(*runtime, run_->Sent(), rows);
  // The old rows must still be in watched_ here, since the new ones take their change times from
  // them.
  CarryChangeTimes(watched_, seconds_, rows);
  watched_ = std::move(rows);
}

void CockpitSession::ListAreas(std::vector<PanelArea>& areas,
                               std::vector<const GaugeArea*>& which) const {
  if (run_ == nullptr) return;
  for (const CockpitRun::ShownGauge& gauge : run_->ShownGauges())
    AddListedAreas(*gauge.runtime, gauge.place, areas, which);
}

std::vector<PanelArea> CockpitSession::Areas() const {
  std::vector<PanelArea> areas;
  std::vector<const GaugeArea*> which;
  ListAreas(areas, which);
  return areas;
}

// The index fits the list Areas() returns, as both come from ListAreas. Areas are matched by
// address, so the third one listed gives 2; one that is not listed gives -1, as does a point over
// none.
int32_t CockpitSession::AreaIndexAt(int32_t x, int32_t y) const {
  const GaugeRuntime* runtime = nullptr;
  const GaugeArea* area = AreaAt(x, y, &runtime);
  if (area == nullptr) return -1;
  std::vector<PanelArea> areas;
  std::vector<const GaugeArea*> which;
  ListAreas(areas, which);
  const auto found = std::find(which.begin(), which.end(), area);
  return found == which.end() ? -1 : static_cast<int32_t>(found - which.begin());
}

void CockpitSession::ToggleWindow(int number) {
  // Numbers below 1 stop here, before the cast would turn a negative one into a huge index.
  if (run_ == nullptr || number < 1) return;
  run_->ToggleWindow(static_cast<size_t>(number));
  repaint_ = true;
}

std::string CockpitSession::Status() const {
  if (run_ == nullptr || !run_->HasScope()) return std::string();
  char text[32];
  // A zoom step of 0.5 reads "zoom 0.5"; one that is not finite reads "zoom 0".
  std::snprintf(text, sizeof text, "zoom %.6g", std::isfinite(zoomStep_) ? zoomStep_ : 0.0);
  return text;
}

// Takes pixels of the run's unscaled picture, as Width() and Height() measure it. Without a run,
// *runtime is not written, so callers set it to null first. A non-null area implies a non-null
// *runtime, which TooltipAt relies on.
const GaugeArea* CockpitSession::AreaAt(int32_t x, int32_t y, const GaugeRuntime** runtime) const {
  if (run_ == nullptr) return nullptr;
  double gaugeX = 0.0;
  double gaugeY = 0.0;
  *runtime = run_->GaugeAt(x, y, gaugeX, gaugeY);
  return *runtime != nullptr ? (*runtime)->AreaAt(gaugeX, gaugeY) : nullptr;
}

PanelCursor CockpitSession::CursorAt(int32_t x, int32_t y) const {
  const GaugeRuntime* runtime = nullptr;
  return CursorOfArea(AreaAt(x, y, &runtime));
}

std::string CockpitSession::TooltipAt(int32_t x, int32_t y) const {
  const GaugeRuntime* runtime = nullptr;
  const GaugeArea* area = AreaAt(x, y, &runtime);
  return area != nullptr ? std::string(runtime->Tooltip(*area)) : std::string();
}

bool CockpitSession::Reload(std::string& errors) {
  // Read first, without the module: a panel.cfg that cannot be read leaves
  // the running panel as it is.
  PanelConfig config;
  GaugeDiagnostics findings(options_.panelPath);
  if (!ReadPanelConfigFile(options_.panelPath, config, findings) || config.windows.empty()) {
    errors = findings.Lines(true);
    if (errors.empty()) errors = options_.panelPath + ": the panel.cfg lists no window\n";
    return false;
  }
  // One module in the process at a time: the running one goes first. The
  // traffic goes on from where it was.
  run_.reset();
  pending_.Clear();
  watched_.clear();
  // Counted from the first start, not from the last reload: with 30 seconds stepped, the new run
  // begins at startTime_ + 30, however many reloads came between.
  options_.traffic.time = startTime_ + seconds_;
  std::string error;
  run_ = StartSessionRun<CockpitRun>(options_, error);
  // The old run is already gone, so the session stays without one; options_ and seconds_ remain
  // for another Reload.
  if (run_ == nullptr) {
    errors = error + "\n";
    return false;
  }
  Step(true, true);
  return true;
}

std::vector<std::string> CockpitSession::Files() const {
  // Without a run the panel.cfg is still listed, so a watch on these files can notice its next
  // change.
  return run_ != nullptr ? run_->Files() : std::vector<std::string>{options_.panelPath};
}

std::string CockpitSession::Notice() const {
  World* world = run_ != nullptr ? run_->World() : nullptr;
  return world != nullptr && world->Live() != nullptr ? world->Live()->Status() : std::string();
}

}  // namespace sim
