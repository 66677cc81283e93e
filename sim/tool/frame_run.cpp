#include "tool/frame_run.h"

#include <algorithm>

#include "render/frame_settings.h"
#include "tool/gauge_parameters.h"

bool FrameRun::Start(const FrameRequest& request, bool moving, std::string& error) {
  settings_ = request.settings;
  secondsPerFrame_ = moving || request.tool.tool != 0 ? request.secondsPerFrame : 0.0;
  gauge_ = sim::GaugeDialogue(sim::ToolOptionMoves(request.tool));
  sim::UseProjectFonts();
  sim::StartHostGdiplus();
  if (!canvas_.Create(settings_.width, settings_.height, error)) return false;
  if (!traffic_.Attach(host_, request.traffic, error)) return false;
  if (!host_.Load(request.modulePath, error)) return false;
  if (!host_.CreateElement(error)) return false;
  presets_ = request.presets;
  if (!presets_ &&
      !TakeGaugeParameters(host_,
                           request.gaugePath.empty() ? sim::SampleGaugePath() : request.gaugePath,
                           settings_, error))
    return false;
  sim::ApplyFrameSettings(host_, settings_);
  return true;
}

int32_t FrameRun::FramesFor(int32_t asked) const {
  return gauge_.Empty() ? asked : std::max(asked, gauge_.LastFrame() + 2);
}

bool FrameRun::DrawNext(std::string& error) {
  sim::World* world = traffic_.World();
  if (frame_ > 0 && world != nullptr && secondsPerFrame_ > 0.0) world->Advance(secondsPerFrame_);
  gauge_.BeforeFrame(frame_, host_.Panel(), world != nullptr ? &world->Model() : nullptr);
  if (!host_.Draw(canvas_.DeviceContext(), settings_.width, settings_.height, !presets_)) {
    error = "the element drew no frame";
    return false;
  }
  gauge_.AfterFrame(frame_, host_.Panel());
  ++frame_;
  return true;
}

bool FrameRun::Finish(std::string& error) {
  if (gauge_.AllFound()) return true;
  error = "an aircraft to pick is not on the scope";
  return false;
}
