// Where the objects of a scenario are over the ground at a given time: the
// user's aircraft first, then the AI aircraft, then the network players, in
// the scenario's order.
#pragma once

#include <vector>

namespace sim {

struct HorizontalFix {
  double latitude = 0.0;          // degrees
  double longitude = 0.0;         // degrees
  double track = 0.0;             // degrees true, direction of flight here
  double distanceFromUser = 0.0;  // metres along the geodesic from the user's aircraft
};

class HorizontalMotion {
 public:
  virtual ~HorizontalMotion() = default;
  // Fixes of every object at `seconds` after the start.
  virtual void FixesAt(double seconds, std::vector<HorizontalFix>& fixes) const = 0;
};

}  // namespace sim
