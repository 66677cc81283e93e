#include "host/frame_loop.h"

namespace sim {

bool FrameLoop::Next(const FrameTarget& target, std::string& error) {
  return Next(&target, 1, error);
}

bool FrameLoop::Next(const FrameTarget* targets, size_t count, std::string& error) {
  if (time_ == WorldTime::kBetweenFrames && frame_ > 0) parts_->Advance(frame_);
  if (!parts_->Update(frame_, error)) return false;
  if (time_ == WorldTime::kAfterUpdate) parts_->Advance(frame_);
  for (size_t i = 0; i < count; ++i) {
    const FrameTarget& target = targets[i];
    if (target.deviceContext == nullptr) continue;
    HostElement& element = target.element != nullptr ? *target.element : host_->Element();
    if (!element.Draw(target.deviceContext, target.width, target.height, target.withParameters)) {
      error = "the element drew no frame";
      return false;
    }
  }
  parts_->ReadBack(frame_);
  ++frame_;
  return true;
}

bool FrameLoop::Run(const FrameTarget& target, int32_t frames, std::string& error) {
  for (int32_t frame = 0; frame < frames; ++frame) {
    if (!Next(target, error)) return false;
  }
  return true;
}

}  // namespace sim
