// The frame loop of the simulated host, used by every command, session and
// test that draws the module's elements: the one place that decides the
// order of a frame. The gauges update (their events and scripts), the module
// draws into each element, and the host reads back what the frame left. The
// world moves on either between frames (not before the first), or after
// each update from the first on, as the simulator's panel runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/simulated_host.h"

namespace sim {

// What a frame does around the module's draw; each part does nothing unless
// overridden.
class FrameParts {
 public:
  virtual ~FrameParts() = default;
  // The world's time moves on, where the loop's WorldTime puts it.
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
  // The element drawn: null for the host's own, that of CreateElement.
  HostElement* element = nullptr;
};

// When the world moves on in a frame.
enum class WorldTime {
  // Before the update of each frame but the first: the frames of render and
  // animate, which start from the requested time.
  kBetweenFrames,
  // After the update of each frame, the first too: the panel, whose gauge
  // ticks its clock first, and whose traffic has moved on by the draw.
  kAfterUpdate,
};

class FrameLoop {
 public:
  FrameLoop(SimulatedHost& host, FrameParts& parts, WorldTime time = WorldTime::kBetweenFrames)
      : host_(&host), parts_(&parts), time_(time) {}

  // The next frame. False with `error` set when a part stopped it or the
  // element drew no frame.
  bool Next(const FrameTarget& target, std::string& error);
  // The same with a draw of each of `count` elements of `targets`, in their
  // order: the gauges of a panel.
  bool Next(const FrameTarget* targets, size_t count, std::string& error);
  // `frames` frames, stopping at the first that fails.
  bool Run(const FrameTarget& target, int32_t frames, std::string& error);
  // Frames drawn so far.
  int32_t Frame() const { return frame_; }

 private:
  SimulatedHost* host_;
  FrameParts* parts_;
  WorldTime time_;
  int32_t frame_ = 0;
};

}  // namespace sim
