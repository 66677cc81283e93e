// A panel session of the scope element alone: the module's element on a
// canvas of its size, with the request's traffic, updated 18 times a
// simulated second. The pointer over it is reported to the module as the
// gauge's scripts do (in design units), and the wheel turns the zoom step.
// It stands for a gauge until the gauge's own elements and areas run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/simulated_host.h"
#include "render/frame_canvas.h"
#include "render/frame_settings.h"
#include "tool/render_traffic.h"
#include "window/panel_session.h"

class ScopePanelSession : public sim::PanelSession {
 public:
  ScopePanelSession() = default;
  ~ScopePanelSession() override { host_.Unload(); }

  // Loads the module with the traffic and runs the first update. False
  // with `error` set when the gauge file, the module or the traffic cannot
  // be had.
  bool Start(const std::string& modulePath, const std::string& gaugePath,
             const RenderTrafficOptions& traffic, const sim::FrameSettings& settings,
             std::string& error);

  int32_t Width() const override { return settings_.width; }
  int32_t Height() const override { return settings_.height; }
  std::string Name() const override { return name_; }
  double ZoomStep() const override { return zoomStep_; }
  double Time() const override { return seconds_; }
  bool Advance(double seconds) override;
  void Mouse(sim::PanelMouse kind, int32_t x, int32_t y) override;
  const std::vector<uint32_t>& Picture() override { return picture_; }
  sim::PanelCursor CursorAt(int32_t x, int32_t y) const override;
  std::string TooltipAt(int32_t, int32_t) const override { return std::string(); }
  const std::string& Path() const override { return path_; }
  bool Reload(std::string& errors) override;

 private:
  bool ReadGauge(std::string& errors);
  // One update: the world moves on by `seconds`, the module draws.
  void Update(double seconds);

  // The canvas outlives the module drawing on it.
  sim::FrameCanvas canvas_;
  sim::SimulatedHost host_;
  RenderTraffic traffic_;
  sim::FrameSettings settings_;
  std::string path_;
  std::string name_;
  std::vector<uint32_t> picture_;
  double zoomStep_ = 0.0;  // as the panel shows it
  double seconds_ = 0.0;   // simulated time of the last update
  double owed_ = 0.0;      // simulated time not yet spent in updates
  bool waiting_ = false;   // mouse events since the last update
};
