// The harnesses on libgdiplus: GDI+ objects are not accounted for per input
// (the sanitizers' leak check covers what libgdiplus itself allocates).
#include "gdiplus_objects_of_input.h"

namespace fuzzing {

GdiplusObjectsOfInput::GdiplusObjectsOfInput() = default;
GdiplusObjectsOfInput::~GdiplusObjectsOfInput() = default;

}  // namespace fuzzing
