// The traffic of velmara-sim render and animate: a scenario's world
// attached to the simulated host, the network client loaded beside the
// program, and the gauge's two traffic-source switches.
#pragma once

#include <memory>
#include <string>

#include "host/simulated_host.h"
#include "traffic/world.h"

struct RenderTrafficOptions {
  std::string scenario = "default";  // "default", "none" or a JSON file
  double time = 0.0;                 // seconds after the scenario's start
  double sourceFsai = 1.0;           // "SourceFSAI": simulator aircraft shown
  double sourceHalvex = 1.0;         // "SourceHALVEX": network players shown
};

class RenderTraffic {
 public:
  // Before the host creates its element, so that the scope finds the
  // traffic service. False with `error` set when the scenario cannot be had.
  bool Attach(sim::SimulatedHost& host, const RenderTrafficOptions& options, std::string& error);
  // The attached world; null with the scenario "none".
  sim::World* World() const { return world_.get(); }

 private:
  std::unique_ptr<sim::World> world_;
};
