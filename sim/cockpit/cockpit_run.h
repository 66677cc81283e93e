// One aircraft's 2D panel in the simulated host: every gauge of a window of
// its panel.cfg run as the simulator runs them, in panel order, by one
// host, one module and one aircraft. The gauges share the panel's local
// variables (the host's), the aircraft's state and its systems (a key event
// of one gauge is seen by all), one clock and one traffic. Each gauge that
// places the module's element has its own gauge callback and drawable, all
// of the aircraft's one aircraft callback, so that they draw through one
// display; the module draws every element of an open window on every update
// that draws, each at its gauge's size.
//
// Its picture is the window as the simulator composes it: the background
// bitmap stretched to the window's size (or its background colour), each
// gauge drawn into its place at the size panel.cfg gives it, the black of
// a gauge's picture showing what lies below, later gauges over earlier
// ones. A gauge that cannot be found is a warning at its panel.cfg line
// and is drawn as an outline of its place.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gauge/aircraft_variables.h"
#include "gauge/gauge_diagnostics.h"
#include "gauge/gauge_events.h"
#include "gauge/gauge_painter.h"
#include "gauge/gauge_runtime.h"
#include "host/frame_loop.h"
#include "host/simulated_host.h"
#include "panel/panel_config.h"
#include "render/frame_canvas.h"
#include "session/session_watch.h"
#include "world/session_traffic.h"

namespace sim {

// The largest window a panel's picture may have, a side.
constexpr int32_t kLargestCockpitSide = 8192;
// What a panel may run, all its windows together: real panels have some
// dozens of gauges of a few megabytes. A gauge line beyond the first
// kMostCockpitGauges, or whose bitmaps would take the panel's beyond its
// budget, is warned about at its line and drawn as an outline.
constexpr size_t kMostCockpitGauges = 1000;
constexpr uint64_t kCockpitBitmapBudget = uint64_t{1} << 30;  // bytes, as the painters count
// The colour of the outline that stands for a gauge not found.
constexpr uint32_t kMissingGaugeColor = 0xFF00FF;

struct CockpitOptions {
  std::string modulePath;
  std::string panelPath;  // the aircraft's panel.cfg
  // The window drawn: its number (0 for [Window00]) or its ident; empty for
  // [Window00], else the first window listed.
  std::string window;
  // The simulator's Gauges folder, where gauges are looked for after the
  // aircraft's panel folder.
  std::string gaugesFolder;
  TrafficOptions traffic;
  // Every change of a local variable and every key event, one line each;
  // null for none.
  std::FILE* trace = nullptr;
  // Also every other window of the panel: those of visible=1 open (unless
  // `window` asks for one), the others closed until a gauge's key event
  // (K:PANEL_ID_OPEN, K:PANEL_ID_TOGGLE) or ToggleWindow opens them.
  bool allWindows = false;
};

class CockpitRun : private FrameParts {
 public:
  CockpitRun();
  ~CockpitRun();
  CockpitRun(const CockpitRun&) = delete;
  CockpitRun& operator=(const CockpitRun&) = delete;

  // Reads the panel.cfg, loads the module and every gauge of the window.
  // False with `error` when there is nothing to run; the findings of the
  // panel.cfg and of its gauges are in the diagnostics either way.
  bool Start(const CockpitOptions& options, std::string& error);
  // Events in the picture's pixels, sorted by time; each mouse event goes
  // to the gauge under the pointer, in that gauge's own pixels. A line that
  // drives an aircraft variable goes to every gauge; one that sets a local
  // variable sets the panel's.
  void SetEvents(std::vector<GaugeEvent> events) { events_ = std::move(events); }
  void AddEvent(const GaugeEvent& event) { events_.push_back(event); }
  // One update of every gauge of the open windows; the picture when
  // `paint`. Without `advance` the clock and the traffic stay. Without
  // `draw` the module draws no frame (an update the simulator skips when it
  // is late); then there is no picture either.
  bool Step(bool paint, std::string& error, bool advance = true, bool draw = true);

  // The picture of the last step that painted: 0xRRGGBB, top row first.
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  const std::vector<uint32_t>& Picture() const { return picture_; }
  bool SavePng(const std::string& path, std::string& error) const;
  double Seconds() const { return seconds_; }

  // The panel.cfg's findings, then each gauge's, in panel order; those not
  // printed yet.
  void PrintNewDiagnostics(std::FILE* out);
  const std::vector<std::string>& Warnings() const { return traffic_.Warnings(); }

  // The windows read, the main one first, and whether each is open.
  struct WindowView {
    std::string title;
    std::string ident;
    int number = 0;
    bool open = false;
  };
  std::vector<WindowView> Windows() const;
  // Opens, closes or toggles the window of the ident (or number), as the
  // key events of a gauge do: false when the panel has no such window.
  enum class WindowChange { kOpen, kClose, kToggle };
  bool ChangeWindow(const std::string& ident, WindowChange change);
  // Opens or closes the window listed `index`-th in [Window Titles]
  // (Window01 for 1: Shift+1..9 of the simulator); nothing for the main
  // window or one not listed.
  void ToggleWindow(size_t index);

  // The gauge under a pixel of the picture, for the window's cursor and
  // tooltips: its runtime and the pixel in its own pixels; null over none.
  const GaugeRuntime* GaugeAt(double x, double y, double& gaugeX, double& gaugeY) const;
  // The files the panel is read from, for a window that reads it again when
  // one changes: the panel.cfg, the background bitmaps, and each gauge's
  // archive, or its XML and bitmaps in a folder.
  std::vector<std::string> Files() const;
  // Every gauge run, in panel order (of every window loaded).
  std::vector<const GaugeRuntime*> Runtimes() const;
  // The same, for a watch that reads their variables.
  std::vector<GaugeRuntime*> Runtimes();
  // Every gauge run in an open window, in the order they are drawn, with
  // where its pixels show in the picture: for outlines of its mouse areas.
  struct ShownGauge {
    const GaugeRuntime* runtime = nullptr;
    GaugePlace place;
  };
  std::vector<ShownGauge> ShownGauges() const;
  // The key events the gauges have sent.
  const SentKeyEvents& Sent() const { return sent_; }
  bool HasScope() const { return !scopes_.empty(); }
  SimulatedHost& Host() { return host_; }
  sim::World* World() { return traffic_.World(); }
  const PanelConfig& Config() const { return config_; }

  // What the last step cost on the wall, in seconds: the gauges' updates,
  // the module's draw, and the gauges' pictures with the composition.
  struct StepCost {
    double update = 0.0;
    double draw = 0.0;
    double paint = 0.0;
  };
  const StepCost& LastCost() const { return cost_; }

 private:
  struct Gauge;
  struct Window;
  bool Update(int32_t frame, std::string& error) override;
  void Advance(int32_t frame) override;
  void ReadBack(int32_t frame) override;
  bool LoadWindow(const PanelWindow& config, const std::vector<std::string>& places, bool open,
                  std::string& error);
  bool LoadGauge(Window& window, const PanelGauge& line, const std::vector<std::string>& places,
                 std::string& error);
  void Deliver(const GaugeEvent& event);
  void Compose();
  Gauge* GaugeUnder(double x, double y) const;
  static void OnChange(void* context, int32_t id, double value, bool byModule);
  static void OnEvent(void* context, std::string_view name, double value);

  // The canvases of the module's elements, one a gauge, outlive the module;
  // the module is unloaded while the traffic it may ask is there.
  std::vector<std::unique_ptr<FrameCanvas>> canvases_;
  SimulatedHost host_;
  SessionTraffic traffic_;
  AircraftSystems systems_;
  SentKeyEvents sent_;
  PanelConfig config_;
  GaugeDiagnostics findings_;  // of the panel.cfg
  size_t findingsPrinted_ = 0;
  std::vector<std::unique_ptr<Window>> windows_;  // the main one first
  // The gauge folders and archives found, by their name in lower case.
  std::map<std::string, std::shared_ptr<const GaugeFiles>> located_;
  size_t gaugeLines_ = 0;             // of every window
  uint64_t bitmapBytes_ = 0;          // of the gauges run
  std::vector<Gauge*> scopes_;        // the gauges with an element, in the order loaded
  std::vector<FrameTarget> targets_;  // the elements a step draws
  std::vector<GaugeEvent> events_;
  size_t nextEvent_ = 0;
  Gauge* held_ = nullptr;     // a button went down over it
  Gauge* hovered_ = nullptr;  // the pointer was last over it
  std::FILE* trace_ = nullptr;
  std::string panelFolder_;
  std::string panelPath_;
  std::vector<std::string> backgrounds_;  // the bitmaps' files found
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> picture_;
  double seconds_ = 0.0;
  int64_t updates_ = 0;
  FrameLoop loop_{host_, *this, WorldTime::kAfterUpdate};
  bool paint_ = false;
  bool advance_ = true;
  StepCost cost_;
};

}  // namespace sim
