// Frames of one aircraft's two scope elements with everything the gauge and
// the host hand over chosen by the fuzzer: the eight drawing parameters
// (NaN widths, negative and huge font sizes, any label position), element
// sizes, the named panel variables (zoom step, source switches, the tool,
// its step and the pointer) and the token variables (the user's position,
// magnetic variation, the clock). The traffic service answers with tame
// aircraft, so that the tools have targets to pick.
#include <cstdint>

#include "fuzz_host.h"
#include "gdiplus_objects_of_input.h"

namespace {

using fuzzing::FuzzHost;
using fuzzing::FuzzInput;

// Mostly values that the gauge would write, sometimes any number at all.
double VariableValue(FuzzInput& input, int variable) {
  if (input.InRange<int>(0, 3) == 0) return input.Number();
  switch (variable) {
    case 0:  // ZoomStep0
      return input.InRange<int>(0, 24) + (input.Bool() ? 0.99 : 0.0);
    case 1:  // SourceFSAI
    case 2:  // SourceHALVEX
      return input.InRange<int>(-1, 2);
    case 3:  // User_Action
    case 4:  // Action_Step
      return input.InRange<int>(-1, 6) + (input.Bool() ? 0.5 : 0.0);
    default:  // the pointer, in and around the element
      return input.InRange<int>(-200, 1500) + 0.25;
  }
}

int32_t ElementSide(FuzzInput& input) {
  switch (input.InRange<int>(0, 3)) {
    case 0:
      return input.Int32();
    case 1:
      return input.InRange<int32_t>(-1, 4);
    default:
      return input.InRange<int32_t>(1, 1600);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzHost& host = FuzzHost::Instance();
  const fuzzing::GdiplusObjectsOfInput objects;
  host.ResetVariables();
  FuzzInput input(data, size);
  host.Service().Use(&input);
  host.Service().SetTame(true);
  host.RegisterService(input.Bool());
  {
    fuzzing::ScopeElements elements;
    int frames = 0;
    while (!input.Empty() && frames < 48) {
      switch (input.InRange<int>(0, 5)) {
        case 0:
        case 1: {
          const int variable = input.InRange<int>(0, 6);
          host.Panel().SetVariable(fuzzing::kVariableNames[variable],
                                   VariableValue(input, variable));
          break;
        }
        case 2:
          host.Panel().SetToken(fuzzing::kTokens[input.InRange<int>(0, 4)], input.Number());
          break;
        case 3:
          fuzzing::SetDrawParameter(input, elements.Parameters());
          break;
        default: {
          const int element = input.InRange<int>(0, 1);
          const int canvas = input.InRange<int>(0, 1);
          const int32_t width = ElementSide(input);
          const int32_t height = ElementSide(input);
          elements.Draw(element, canvas, width, height, input.InRange<int>(0, 7) != 0);
          ++frames;
        }
      }
    }
  }
  host.RegisterService(false);
  host.Service().Use(nullptr);
  return 0;
}
