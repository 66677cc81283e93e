// The panel window's session on the gauge runtime: a PanelRun (the module,
// the scenario's traffic and the XML gauge) updated as simulated time falls
// due, the window's mouse events handed to it as scripted events are, and
// the gauge file read again on request.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "session/panel_run.h"
#include "session/session_watch.h"
#include "session/update_pacing.h"
#include "window/panel_session.h"

namespace sim {

// Whether the scope's measuring tool waits for a pick, which the module
// makes inside its draw: every update then draws, shown or not.
bool WaitsForPick(const PanelHost& panel);
// The cursor a mouse area asks for; the normal one over none.
PanelCursor CursorOfArea(const GaugeArea* area);

class GaugePanelSession : public PanelSession {
 public:
  // Starts the run and its first update. False with `error` set (and the
  // gauge's faults on stderr) when there is nothing to run.
  bool Start(const PanelRunOptions& options, std::string& error);

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  std::string Name() const override { return name_; }
  void SetScale(double scale) override;
  int32_t PictureWidth() const override { return pictureWidth_; }
  int32_t PictureHeight() const override { return pictureHeight_; }
  // The scope's zoom step, "zoom 15", when the gauge has the module's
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
  const std::string& Path() const override { return options_.gaugePath; }
  std::vector<std::string> Files() const override;
  bool Reload(std::string& errors) override;
  std::string Notice() const override;
  std::vector<WatchedVariable> Watched() const override { return watched_; }
  bool Set(const std::string& line, std::string& error) override;
  std::vector<PanelArea> Areas() const override;
  int32_t AreaIndexAt(int32_t x, int32_t y) const override;
  void SetRecording(bool on) override { pending_.SetRecording(on); }
  std::vector<std::string> TakeDelivered() override { return pending_.TakeDelivered(); }

  // The run, for tests and benchmarks; null before Start.
  PanelRun* Run() { return run_.get(); }

 private:
  // One update, moving the clock on or not; the picture when `paint`.
  void Step(bool advance, bool paint);
  const GaugeArea* AreaAt(int32_t x, int32_t y) const;
  // The watched variables as the last update left them.
  void Watch();

  PanelRunOptions options_;
  double startTime_ = 0.0;  // the scenario's time at the start
  std::unique_ptr<PanelRun> run_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::string name_;
  std::vector<uint32_t> picture_;
  int32_t pictureWidth_ = 0;
  int32_t pictureHeight_ = 0;
  double scale_ = 1.0;     // as the run draws
  bool repaint_ = false;   // at the next Advance, updates due or not
  PendingEvents pending_;  // for the next update, and what a recording keeps
  std::vector<WatchedVariable> watched_;
  double zoomStep_ = 0.0;
  double seconds_ = 0.0;  // simulated, over every run of the session
  UpdatePacing pacing_;
  const std::atomic<bool>* interrupt_ = nullptr;
};

}  // namespace sim
