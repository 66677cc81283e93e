// A panel session of velmara-sim: the module loaded into the simulated host
// with a scenario's traffic, an XML gauge run by the gauge runtime at the
// simulator's rate, the module drawing the gauge's custom-drawn element on
// each update that draws, and scripted mouse events delivered as they fall
// due.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gauge/gauge_diagnostics.h"
#include "gauge/gauge_events.h"
#include "gauge/gauge_painter.h"
#include "gauge/gauge_runtime.h"
#include "host/frame_loop.h"
#include "host/simulated_host.h"
#include "render/frame_canvas.h"
#include "session/session_watch.h"
#include "world/session_traffic.h"

namespace sim {

struct PanelRunOptions {
  std::string modulePath;
  std::string gaugePath;
  TrafficOptions traffic;
  GaugeSize gaugeSize;  // for a gauge with neither <Size> nor a background bitmap
  // Where every change of a local variable and every key event is written,
  // one line each; null for none.
  std::FILE* trace = nullptr;
};

// The host of a panel session: the traffic attached, every local variable
// at 0 as in the simulator, and the module loaded. False with `error`.
bool StartPanelHost(SimulatedHost& host, SessionTraffic& traffic, const TrafficOptions& options,
                    const std::string& modulePath, std::string& error);

// Its frames go through the host's frame loop, in the panel's order
// (WorldTime::kAfterUpdate): the gauge's update ticks its clock first, then
// delivers the events due at that time and runs the scripts, and the
// traffic moves on after it, before the module draws, from the first
// update on.
class PanelRun : private FrameParts {
 public:
  PanelRun();
  ~PanelRun();
  PanelRun(const PanelRun&) = delete;
  PanelRun& operator=(const PanelRun&) = delete;

  // Loads the module and the gauge and creates the gauge's element. False
  // with `error` when there is nothing to run; the gauge's own faults are in
  // Diagnostics() either way.
  bool Start(const PanelRunOptions& options, std::string& error);
  // Events to deliver, sorted by time.
  void SetEvents(std::vector<GaugeEvent> events) { events_ = std::move(events); }
  // One more event, due no earlier than those not delivered yet.
  void AddEvent(const GaugeEvent& event) { events_.push_back(event); }
  // One update: the due events, the scripts, the module's frame and, when
  // `paint`, the gauge's picture. False with `error` when the element drew
  // no frame. Without `advance` the clock and the traffic stay where they
  // are (a paused panel that still answers the mouse).
  bool Step(bool paint, std::string& error, bool advance = true);
  // Draws the gauge from the next update on at `scale` times its size, the
  // module's element made that size for it (a panel placing the gauge at
  // another size). False with `error` when no canvas of that size can be
  // had; the size stays as it was.
  bool SetScale(double scale, std::string& error);
  // One update without the module's draw, and so without a picture: the
  // due events, the scripts and the traffic, as a simulator runs them for a
  // frame that it skips when it is late.
  bool StepWithoutDraw(std::string& error);

  // What the last step cost on the wall, in seconds: the update (events,
  // scripts, traffic), the module's draw, and the read-back (the element's
  // pixels and the gauge's picture).
  struct StepCost {
    double update = 0.0;
    double draw = 0.0;
    double readBack = 0.0;
  };
  const StepCost& LastCost() const { return cost_; }

  // The diagnostics not printed yet, one line each.
  void PrintNewDiagnostics(std::FILE* out);
  // What the traffic has to tell the user (players not shown without the
  // network client).
  const std::vector<std::string>& Warnings() const { return traffic_.Warnings(); }

  // The key events the gauge has sent.
  const SentKeyEvents& Sent() const { return sent_; }

  // Every property the module's callback for the gauge's element answers,
  // whether the gauge names it or not: "C:NAME:keyword" and its value now
  // (a number as %.6g, or a text). Empty for a gauge without the element.
  struct Property {
    std::string name;
    std::string value;
  };
  std::vector<Property> ModuleProperties();

  // Whether the gauge has the module's element, drawn by the module.
  bool HasScope() const { return hasElement_; }
  GaugeRuntime& Runtime() { return *runtime_; }
  GaugePainter& Painter() { return painter_; }
  GaugeDiagnostics& Diagnostics() { return diagnostics_; }
  SimulatedHost& Host() { return host_; }
  sim::World* World() { return traffic_.World(); }

 private:
  void ListProperties(const std::string& callback);
  static void OnChange(void* context, int32_t id, double value, bool byModule);
  static void OnEvent(void* context, std::string_view name, double value);
  bool Update(int32_t frame, std::string& error) override;
  void Advance(int32_t frame) override;
  void ReadBack(int32_t frame) override;

  // The canvas outlives the module drawing on it; the module is unloaded
  // while the traffic it may still ask is there. A canvas replaced by a new
  // size is kept until the module has drawn a frame on the new one, so that
  // what the module made on the old one goes while its surface is there.
  std::unique_ptr<FrameCanvas> canvas_ = std::make_unique<FrameCanvas>();
  std::unique_ptr<FrameCanvas> retired_;
  SimulatedHost host_;
  SessionTraffic traffic_;
  GaugeDiagnostics diagnostics_;
  std::unique_ptr<GaugeRuntime> runtime_;
  GaugePainter painter_;
  std::vector<GaugeEvent> events_;
  size_t nextEvent_ = 0;
  size_t printed_ = 0;
  std::vector<uint32_t> modulePixels_;
  bool hasElement_ = false;
  std::FILE* trace_ = nullptr;
  SentKeyEvents sent_;
  struct PropertyKey {
    std::string name;  // "C:NAME:keyword"
    int32_t id = 0;
    bool text = false;
  };
  std::vector<PropertyKey> properties_;  // of the element's callback, asked once
  FrameLoop loop_{host_, *this, WorldTime::kAfterUpdate};
  // What the step being run asks for.
  bool paint_ = false;
  bool advance_ = true;
  StepCost cost_;
};

}  // namespace sim
