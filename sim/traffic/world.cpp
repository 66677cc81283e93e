#include "world.h"

#include "recorded_track.h"

#if defined(VELMARA_SIM_GEODESY)
#include "geodesic_motion.h"
#endif

namespace sim {

bool HasGeodesy() {
#if defined(VELMARA_SIM_GEODESY)
  return true;
#else
  return false;
#endif
}

std::unique_ptr<World> World::Create(const Scenario& scenario, std::string& error,
                                     MotionSource source) {
  const size_t objects = 1 + scenario.aircraft.size() + scenario.players.size();
  std::unique_ptr<HorizontalMotion> motion;
  if (source == MotionSource::Geodesic || (source == MotionSource::Automatic && HasGeodesy())) {
#if defined(VELMARA_SIM_GEODESY)
    motion = MakeGeodesicMotion(scenario);
#else
    error = scenario.source + ": this host has no geodesy; use the scenario's recorded track";
    return nullptr;
#endif
  } else if (scenario.track.empty()) {
    error = scenario.source +
            ": track: missing; this host has no geodesy and replays a track recorded by "
            "velmara-track on linux";
    return nullptr;
  } else {
    std::string problem;
    motion = ParseTrack(scenario.track, objects, problem);
    if (motion == nullptr) {
      error = scenario.source + ": track: " + problem;
      return nullptr;
    }
  }
  return std::unique_ptr<World>(new World(scenario, std::move(motion)));
}

World::World(const Scenario& scenario, std::unique_ptr<HorizontalMotion> motion)
    : model_(scenario, std::move(motion)), service_(model_) {
  service_.SetLimitedMode(scenario.limitedMode);
}

World::~World() {
  Detach();
}

void World::Attach(PanelHost& panel) {
  Detach();
  panel_ = &panel;
  panel.Register("ITrafficInfo", &service_);
  panel.SetTokenSource([this](int32_t token) { return TokenValue(token); });
}

void World::Detach() {
  if (panel_ == nullptr) return;
  if (panel_->Registered("ITrafficInfo") == &service_) panel_->Register("ITrafficInfo", nullptr);
  panel_->SetTokenSource(nullptr);
  panel_ = nullptr;
}

void World::Advance(double seconds) {
  model_.Advance(seconds);
  network_.Publish(model_.Players());
}

void World::SetTime(double seconds) {
  model_.SetTime(seconds);
  network_.Publish(model_.Players());
}

double World::TokenValue(int32_t token) const {
  const AircraftState& user = model_.User();
  switch (token) {
    case kTokenLatitude:
      return user.latitude * (40007000.0 / 360.0);
    case kTokenLongitude:
      return user.longitude * (281474976710656.0 / 360.0);
    case kTokenAltitude:
      return user.altitude * 0.3048;
    case kTokenMagneticVariation:
      return model_.MagneticVariation();
    case kTokenClock:
      return model_.Clock();
    default:
      return 0.0;
  }
}

bool World::LoadNetworkClient(const std::string& path, std::string& error) {
  if (!network_.Load(path, error)) return false;
  network_.Publish(model_.Players());
  return true;
}

}  // namespace sim
