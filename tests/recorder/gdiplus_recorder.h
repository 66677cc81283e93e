// A recorder of GDI+ flat calls for in-process tests (linux).
//
// The test program defines the GDI+ functions the module calls; the
// module's code linked into the program reaches these, which note each call
// with its arguments and the world transform in force, and forward it to
// libgdiplus. Calls that libgdiplus makes to itself are not noted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace recorder {

struct Call {
  std::string function;           // "GdipDrawLine", ...
  const void* object = nullptr;   // the graphics, pen, brush, font, format or matrix called on
  const void* created = nullptr;  // the object a creation answered
  std::vector<float> numbers;     // the float arguments, in order (points as x, y)
  std::vector<int64_t> integers;  // the integer and enumeration arguments, in order
  std::u16string text;            // the text of GdipDrawString, or a family name
  // For drawing calls: the colour and width of the pen, or the brush's
  // colour; for GdipCreatePen2 the colour of the brush it is made from.
  uint32_t color = 0;
  float penWidth = 0.0f;
  // The world transform (m11, m12, m21, m22, dx, dy) of the graphics when
  // the call was made; identity for calls not on a graphics surface.
  std::array<float, 6> transform{{1, 0, 0, 1, 0, 0}};
  // For GdipDrawString: the em size of the font in points.
  float fontSize = 0.0f;
  int32_t status = 0;
};

const std::vector<Call>& Calls();
void Clear();
// The calls of one function, in order.
std::vector<Call> CallsOf(const std::string& function);

// From now on, calls of `function` are noted but not forwarded: they
// answer `status` and make nothing, as a GDI+ that refuses them would. A
// status of 0 (Ok) forwards them again.
void Refuse(const std::string& function, int32_t status);

// A point mapped through a recorded transform.
std::array<float, 2> Apply(const std::array<float, 6>& m, float x, float y);

}  // namespace recorder
