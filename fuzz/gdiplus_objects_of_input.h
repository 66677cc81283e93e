// The GDI+ objects of one fuzzing input. On the checking stand-in for GDI+
// every object made while an input runs must have been deleted, exactly
// once, when it ends; the check fails the run otherwise. On libgdiplus,
// which keeps no such account, it does nothing.
#pragma once

namespace fuzzing {

class GdiplusObjectsOfInput {
 public:
  GdiplusObjectsOfInput();
  ~GdiplusObjectsOfInput();
  GdiplusObjectsOfInput(const GdiplusObjectsOfInput&) = delete;
  GdiplusObjectsOfInput& operator=(const GdiplusObjectsOfInput&) = delete;
};

}  // namespace fuzzing
