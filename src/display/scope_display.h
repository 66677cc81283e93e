// The drawing context of one aircraft's radar scope.
#pragma once

#include <cstdint>

#include "host/element_parameters.h"
#include "windows_api.h"

class ScopeDisplay {
 public:
  ScopeDisplay();
  ~ScopeDisplay();
  ScopeDisplay(const ScopeDisplay&) = delete;
  ScopeDisplay& operator=(const ScopeDisplay&) = delete;

  // Deletes every GDI+ object of the display and ends GDI+ for it.
  void ReleaseResources();
  // One frame of the scope into the element's device context.
  void DrawFrame(HDC deviceContext, int32_t width, int32_t height, DrawParameters* parameters);
};
