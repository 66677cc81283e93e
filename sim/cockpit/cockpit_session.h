// The panel window's session of a whole panel: a CockpitRun (every gauge of
// the panel's windows, one aircraft) updated as simulated time falls due,
// the window's mouse events handed to the gauge under the pointer, the
// panel's other windows opened and closed by the gauges' key events and
// by Shift+1..9, and the panel.cfg read again on request.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cockpit/cockpit_run.h"
#include "session/session_watch.h"
#include "session/update_pacing.h"
#include "window/panel_session.h"

namespace sim {

class CockpitSession : public PanelSession {
 public:
  // Starts the run and its first update. False with `error` set (and the
  // findings on stderr) when there is nothing to run.
  bool Start(const CockpitOptions& options, std::string& error);

  int32_t Width() const override;
  int32_t Height() const override;
  std::string Name() const override { return name_; }
  void SetScale(double scale) override;
  int32_t PictureWidth() const override { return pictureWidth_; }
  int32_t PictureHeight() const override { return pictureHeight_; }
  // The scope's zoom step, "zoom 15", when the panel has the module's
  // element; empty when it has not.
  std::string Status() const override;
  double Time() const override { return seconds_; }
  bool Advance(double seconds) override;
  void SetInterrupt(const std::atomic<bool>* interrupt) override { interrupt_ = interrupt; }
  void SetPaused(bool paused) override { pacing_.SetPaused(paused); }
  double UntilUpdate() const override { return pacing_.UntilUpdate(); }
  double UpdatePeriod() const override { return UpdatePacing::kPeriod; }
  void Mouse(PointerEvent kind, int32_t x, int32_t y) override;
  const std::vector<uint32_t>& Picture() override { return picture_; }
  PanelCursor CursorAt(int32_t x, int32_t y) const override;
  std::string TooltipAt(int32_t x, int32_t y) const override;
  const std::string& Path() const override { return options_.panelPath; }
  std::vector<std::string> Files() const override;
  bool Reload(std::string& errors) override;
  std::string Notice() const override;
  void ToggleWindow(int number) override;
  // The variables every gauge of the panel names, each once.
  std::vector<WatchedVariable> Watched() const override { return watched_; }
  bool Set(const std::string& line, std::string& error) override;
  // The mouse areas of every gauge in an open window, in the picture's
  // pixels.
  std::vector<PanelArea> Areas() const override;
  int32_t AreaIndexAt(int32_t x, int32_t y) const override;
  void SetRecording(bool on) override { pending_.SetRecording(on); }
  std::vector<std::string> TakeDelivered() override { return pending_.TakeDelivered(); }

  // The run, for tests and benchmarks; null before Start.
  CockpitRun* Run() { return run_.get(); }

 private:
  void Step(bool advance, bool paint);
  const GaugeArea* AreaAt(int32_t x, int32_t y, const GaugeRuntime** runtime) const;
  void ListAreas(std::vector<PanelArea>& areas, std::vector<const GaugeArea*>& which) const;
  void Watch();

  CockpitOptions options_;
  double startTime_ = 0.0;
  std::unique_ptr<CockpitRun> run_;
  std::string name_;
  std::vector<uint32_t> picture_;
  int32_t pictureWidth_ = 0;
  int32_t pictureHeight_ = 0;
  double scale_ = 1.0;
  bool repaint_ = false;
  PendingEvents pending_;  // for the next update, and what a recording keeps
  std::vector<WatchedVariable> watched_;
  double zoomStep_ = 0.0;
  double seconds_ = 0.0;
  UpdatePacing pacing_;
  const std::atomic<bool>* interrupt_ = nullptr;
};

}  // namespace sim
