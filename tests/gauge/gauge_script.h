// Runs the gauge's scripts the way the simulator would, far enough for the
// sample: numbers and quoted texts, local (L:) and mouse (M:) variables,
// arithmetic, comparisons, logic, min/max, scmp, and if{ } els{ } blocks.
// Macros (@Name) are replaced before a script runs.
#pragma once

#include <map>
#include <string>

struct GaugeState {
  std::map<std::string, double> locals;  // L: variables by name; 0 when never set
  double mouseX = 0.0;                   // (M:X), gauge pixels from the area's corner
  double mouseY = 0.0;                   // (M:Y)
  std::string mouseEvent;                // (M:Event), e.g. "LeftSingle"
};

// Runs `script` on `state`. Answers false with a message for anything the
// runner does not know or a stack that runs dry.
bool RunGaugeScript(const std::string& script, const std::map<std::string, std::string>& macros,
                    GaugeState& state, std::string& error);
