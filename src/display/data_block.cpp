// Data blocks: not drawn yet.
#include "display/scope_display.h"

void ScopeDisplay::DrawDataBlock(int32_t) {}
