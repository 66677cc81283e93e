// The angle of the sweep line, one for the whole module: every display that
// draws its sweep moves the same line on.
#pragma once

class SweepAngle {
 public:
  static constexpr float kStart = 360.0f;
  static constexpr float kStep = 4.0f;

  // Degrees clockwise from east, as drawn next.
  float Current() const { return degrees_; }
  // Turns anticlockwise by one step, wrapping below 0 to just under 360.
  void Advance() {
    degrees_ -= kStep;
    if (degrees_ < 0.0f) degrees_ += 360.0f;
  }
  void Reset() { degrees_ = kStart; }

 private:
  float degrees_ = kStart;
};
