// The user's side of the measuring tools' exchange with the module, played
// on a gauge (the sample gauge unless another is named): per frame the user
// may choose a tool (a click on its button), move the pointer over the scope
// (to a point of the 1252 by 1104 design space, or to where the scope draws
// an aircraft) or click there. The moves become mouse events of the gauge,
// run by the gauge runtime; its scripts set "User_Action", "Action_Step",
// "Mouse_Move_X" and "Mouse_Move_Y", and the module writes the step that
// follows a pick. Where the buttons and the scope are comes from the gauge
// itself: the scope is its custom-drawn element, and a tool's button is the
// mouse area whose left click chooses that tool.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/frame_loop.h"
#include "host/panel_host.h"
#include "host/simulated_host.h"
#include "scope/aircraft_placement.h"
#include "world/traffic_model.h"
#include "world/world.h"

namespace sim {

// What the user does before one frame is drawn, in this order: choose the
// tool `userAction` (which starts it at step 0; `actionStep` is what that
// gives), move the pointer to a point or an aircraft, click.
struct GaugeMove {
  int32_t frame = 0;
  std::optional<double> userAction;
  std::optional<double> actionStep;
  std::optional<double> mouseX;
  std::optional<double> mouseY;
  std::string pointAt;  // a callsign: the pointer goes where that aircraft is drawn
  bool click = false;
};

// The four tools as the gauge numbers them.
enum class MeasuringTool : int32_t {
  kOwnAircraftToPoint = 1,
  kAircraftToAircraft = 2,
  kPointToPoint = 3,
  kAircraftMarker = 4,
};

// The moves with which a user works one tool through, from choosing it to
// the step that shows the result. `aircraft` names the aircraft to pick (two
// for aircraft to aircraft, one for the marker), `points` the pointer
// positions (one for own aircraft to point, two for point to point).
std::vector<GaugeMove> ToolMoves(MeasuringTool tool, const std::vector<std::string>& aircraft,
                                 const std::vector<DesignPoint>& points);

// The sample gauge, which the runner plays on unless told another: the one
// beside the program in the release package, else the source tree's.
std::string SampleGaugePath();
// The folder that holds the sample gauge's folder Velmara/, as the
// simulator's Gauges folder does once it is installed.
std::string SampleGaugesFolder();

// Plays the moves on the gauge, each before its frame is drawn.
class ToolMoveRunner {
 public:
  ToolMoveRunner();
  explicit ToolMoveRunner(std::vector<GaugeMove> moves);
  ~ToolMoveRunner();
  ToolMoveRunner(ToolMoveRunner&&) noexcept;
  ToolMoveRunner& operator=(ToolMoveRunner&&) noexcept;

  bool Empty() const { return moves_.empty(); }
  // Reads the gauge at `path` and finds its scope and the button of every
  // tool the moves choose. False with `error` naming the gauge and what it
  // lacks; BeforeFrame then does nothing. Without a Start, the first frame
  // starts on the sample gauge.
  bool Start(PanelHost& panel, const std::string& path, std::string& error);
  // The last frame that has a move; -1 without moves.
  int32_t LastFrame() const;

  // The moves of `frame` as events of the sample gauge, and one update of
  // it (read and compiled on the first frame, on the panel's variables).
  // Pointing at an aircraft puts the pointer where a click picks it, as
  // the scope at the panel's zoom step and sources (after the gauge's
  // update) shows the world's traffic; without a world (no traffic) no
  // aircraft is found.
  void BeforeFrame(int32_t frame, PanelHost& panel, World* world);
  // Reads back what the module wrote during the frame: a pick the module
  // missed fails the run.
  void AfterFrame(int32_t frame, const PanelHost& panel);
  // Whether time holds before `frame`: a click that picks comes in the
  // frame after the module took the pointer's place, and the aircraft
  // must still be where they were.
  bool HoldsTime(int32_t frame) const;

  // What happened, one line per event, for the host's report.
  const std::vector<std::string>& Log() const { return log_; }
  // Whether every aircraft pointed at could be picked and was, and the
  // gauge ran without a fault.
  bool AllFound() const { return allFound_; }
  // Why an aircraft could not be picked, naming it and the aircraft a
  // click would take; empty when all were, or when the gauge itself failed.
  const std::string& Problem() const { return problem_; }

 private:
  struct Gauge;

  std::unique_ptr<Gauge> gauge_;
  std::vector<GaugeMove> moves_;
  std::vector<std::string> log_;
  size_t writesSeen_ = 0;
  bool ready_ = false;  // started, with the scope and every button needed
  bool allFound_ = true;
  std::string problem_;
  // The click of the frame that picks, and the step the gauge set with it.
  std::string picking_;
  int32_t pickStep_ = 0;
};

// The parts of a frame of render, animate and the tool tests: the gauge
// making its moves before the draw and reading back after it, the world
// (when there is one) flying on by `secondsPerFrame` between frames.
class GaugeFrameParts : public FrameParts {
 public:
  GaugeFrameParts(PanelHost& panel, World* world, ToolMoveRunner& gauge, double secondsPerFrame)
      : panel_(&panel), world_(world), gauge_(&gauge), secondsPerFrame_(secondsPerFrame) {}
  void Advance(int32_t frame) override;
  bool Update(int32_t frame, std::string& error) override;
  void ReadBack(int32_t frame) override;

 protected:
  ToolMoveRunner& Gauge() const { return *gauge_; }

 private:
  PanelHost* panel_;
  World* world_;
  ToolMoveRunner* gauge_;
  double secondsPerFrame_;
};

// Draws `frames` frames of the host's element into the device context
// through the frame loop with the gauge's parts. False when the element
// drew no frame.
bool RunGaugeFrames(SimulatedHost& host, World* world, ToolMoveRunner& gauge, void* deviceContext,
                    int32_t width, int32_t height, int32_t frames, double secondsPerFrame);

}  // namespace sim
