#include "tool/scope_panel_session.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

constexpr double kUpdatePeriod = 1.0 / 18.0;  // the simulator's gauge rate
// Updates one Advance runs at most: a stalled window catches up no further.
constexpr int32_t kMostUpdates = 36;
constexpr double kDesignWidth = 1252.0;
constexpr double kDesignHeight = 1104.0;
constexpr double kNearestZoom = 6.0;
constexpr double kWidestZoom = 20.0;

}  // namespace

bool ScopePanelSession::Start(const std::string& modulePath, const std::string& gaugePath,
                              const RenderTrafficOptions& traffic,
                              const sim::FrameSettings& settings, std::string& error) {
  path_ = gaugePath;
  settings_ = settings;
  if (!ReadGauge(error)) return false;
  sim::UseProjectFonts();
  sim::StartHostGdiplus();
  if (!canvas_.Create(settings_.width, settings_.height, error)) return false;
  if (!traffic_.Attach(host_, traffic, error)) return false;
  if (!host_.Load(modulePath, error)) return false;
  if (!host_.CreateElement(error)) return false;
  sim::ApplyFrameSettings(host_, settings_);
  Update(0.0);
  return true;
}

bool ScopePanelSession::ReadGauge(std::string& errors) {
  std::ifstream file(path_, std::ios::binary);
  if (!file) {
    errors = path_ + ": cannot read the gauge";
    return false;
  }
  const size_t slash = path_.find_last_of("/\\");
  name_ = path_.substr(slash == std::string::npos ? 0 : slash + 1);
  return true;
}

void ScopePanelSession::Update(double seconds) {
  sim::World* world = traffic_.World();
  if (world != nullptr && seconds > 0.0) world->Advance(seconds);
  seconds_ += seconds;
  waiting_ = false;
  zoomStep_ = host_.Panel().Variable("ZoomStep0");
  host_.Draw(canvas_.DeviceContext(), settings_.width, settings_.height);
  canvas_.ReadPixels(picture_);
  for (uint32_t& pixel : picture_) pixel |= 0xFF000000u;
}

bool ScopePanelSession::Advance(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  owed_ = std::min(owed_ + seconds, kMostUpdates * kUpdatePeriod);
  bool updated = false;
  while (owed_ >= kUpdatePeriod) {
    owed_ -= kUpdatePeriod;
    Update(kUpdatePeriod);
    updated = true;
  }
  if (!updated && waiting_) {
    Update(0.0);
    updated = true;
  }
  return updated;
}

void ScopePanelSession::Mouse(sim::PanelMouse kind, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= settings_.width || y >= settings_.height) return;
  sim::PanelHost& panel = host_.Panel();
  switch (kind) {
    case sim::PanelMouse::kMove:
      panel.SetVariable("Mouse_Move_X", x * kDesignWidth / settings_.width);
      panel.SetVariable("Mouse_Move_Y", y * kDesignHeight / settings_.height);
      break;
    case sim::PanelMouse::kWheelUp:
      panel.SetVariable("ZoomStep0", std::max(kNearestZoom, panel.Variable("ZoomStep0") - 1.0));
      break;
    case sim::PanelMouse::kWheelDown:
      panel.SetVariable("ZoomStep0", std::min(kWidestZoom, panel.Variable("ZoomStep0") + 1.0));
      break;
    default:
      break;
  }
  waiting_ = true;
}

sim::PanelCursor ScopePanelSession::CursorAt(int32_t, int32_t) const {
  return sim::PanelCursor::kCrosshair;
}

bool ScopePanelSession::Reload(std::string& errors) {
  return ReadGauge(errors);
}
