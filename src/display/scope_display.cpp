#include "display/scope_display.h"

ScopeDisplay::ScopeDisplay() {}

ScopeDisplay::~ScopeDisplay() {}

void ScopeDisplay::ReleaseResources() {}

void ScopeDisplay::DrawFrame(HDC, int32_t, int32_t, DrawParameters*) {}
