// The frames of velmara-sim render and animate: the module loaded into the
// simulated host with the request's traffic, one scope element on a canvas,
// and the gauge working the requested tool through, frame by frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gauge/gauge_dialogue.h"
#include "host/simulated_host.h"
#include "render/frame_canvas.h"
#include "tool/frame_request.h"
#include "tool/render_traffic.h"

class FrameRun {
 public:
  FrameRun() = default;
  ~FrameRun() { host_.Unload(); }
  FrameRun(const FrameRun&) = delete;
  FrameRun& operator=(const FrameRun&) = delete;

  // `moving`: the world flies on by the request's seconds per frame between
  // frames (always in an animation; in a picture only with a tool, so that
  // a still picture shows the traffic at --time). False with `error` set
  // when the module, the scenario or the canvas cannot be had.
  bool Start(const FrameRequest& request, bool moving, std::string& error);
  // How many frames to draw for `asked`: with a tool, at least as many as
  // it takes to show its result.
  int32_t FramesFor(int32_t asked) const;
  // Draws the next frame into the canvas.
  bool DrawNext(std::string& error);
  // After the last frame: false with `error` set when an aircraft to pick
  // was never found on the scope.
  bool Finish(std::string& error);

  sim::FrameCanvas& Canvas() { return canvas_; }
  // What the gauge and the module said to each other.
  const std::vector<std::string>& GaugeLog() const { return gauge_.Log(); }

 private:
  // The canvas outlives the module drawing on it; the module is unloaded
  // while the traffic it may still ask is there.
  sim::FrameCanvas canvas_;
  sim::SimulatedHost host_;
  RenderTraffic traffic_;
  sim::GaugeDialogue gauge_;
  sim::FrameSettings settings_;
  double secondsPerFrame_ = 0.0;
  bool presets_ = false;
  int32_t frame_ = 0;
};
