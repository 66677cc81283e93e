#include "tool/render_traffic.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "network/network_client.h"
#include "scenario/scenario.h"

namespace {

bool ParseFinite(const char* text, double& value) {
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text, &end);
  if (end == text || *end != '\0' || errno != 0 || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

bool ParseRenderTrafficOption(const std::string& name, const char* value,
                              RenderTrafficOptions& options) {
  if (name == "--scenario") return options.scenario = value, !options.scenario.empty();
  if (name == "--time") return ParseFinite(value, options.time) && options.time >= 0.0;
  if (name == "--fsai") return ParseFinite(value, options.sourceFsai);
  if (name == "--halvex") return ParseFinite(value, options.sourceHalvex);
  return false;
}

bool RenderTraffic::Attach(sim::SimulatedHost& host, const RenderTrafficOptions& options,
                           std::string& error) {
  host.Panel().SetVariable("SourceFSAI", options.sourceFsai);
  host.Panel().SetVariable("SourceHALVEX", options.sourceHalvex);
  if (options.scenario == "none") return true;

  sim::Scenario scenario;
  if (options.scenario == "default") {
    scenario = sim::DefaultScenario();
  } else if (!sim::LoadScenarioFile(options.scenario, scenario, error)) {
    return false;
  }
  world_ = sim::World::Create(scenario, error);
  if (world_ == nullptr) return false;
  world_->SetTime(options.time);
  world_->Attach(host.Panel());
  // Without the client the scope simply shows no players.
  std::string clientError;
  world_->LoadNetworkClient(sim::NetworkClient::BesideProgram(), clientError);
  return true;
}
