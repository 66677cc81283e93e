// Target plotting: not drawn yet.
#include "display/scope_display.h"

int32_t AltitudeBand(int32_t displayAltitude) {
  if (displayAltitude > 40000) return 4;
  if (displayAltitude > 30000) return 3;
  if (displayAltitude > 20000) return 2;
  if (displayAltitude > 10000) return 1;
  return 0;
}

void ScopeDisplay::PlotTargets() {}
