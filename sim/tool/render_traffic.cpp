#include "tool/render_traffic.h"

#include "network/network_client.h"
#include "scenario/scenario.h"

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
