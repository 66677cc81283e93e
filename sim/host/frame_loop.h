// The frame loop of the simulated host, used by every command and test that
// draws the module's element: the one place that decides the order of a
// frame. The world moves on between frames (not before the first), then
// the gauge updates (its events and scripts), the module draws into the
// element, and the host reads back what the frame left.
#pragma once

#include <cstdint>
#include <string>

#include "host/simulated_host.h"

namespace sim {

// What a frame does around the module's draw; each part does nothing unless
// overridden.
class FrameParts {
 public:
  virtual ~FrameParts() = default;
  // Between frame `frame` - 1 and `frame`: the world's time moves on.
  virtual void Advance(int32_t frame) { (void)frame; }
  // Before the draw: the gauge's update. False with `error` set stops the
  // frame before the module draws.
  virtual bool Update(int32_t frame, std::string& error) {
    (void)frame;
    (void)error;
    return true;
  }
  // After the draw: what the host reads back from the element and the panel.
  virtual void ReadBack(int32_t frame) { (void)frame; }
};

// Where the module draws. Without a device context there is no element and
// the frame has no draw.
struct FrameTarget {
  void* deviceContext = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  // False: the element draws with the parameters it holds already, as with
  // a gauge that gives none.
  bool withParameters = true;
};

class FrameLoop {
 public:
  FrameLoop(SimulatedHost& host, FrameParts& parts) : host_(&host), parts_(&parts) {}

  // The next frame. False with `error` set when a part stopped it or the
  // element drew no frame.
  bool Next(const FrameTarget& target, std::string& error);
  // `frames` frames, stopping at the first that fails.
  bool Run(const FrameTarget& target, int32_t frames, std::string& error);
  // Frames drawn so far.
  int32_t Frame() const { return frame_; }

 private:
  SimulatedHost* host_;
  FrameParts* parts_;
  int32_t frame_ = 0;
};

}  // namespace sim
