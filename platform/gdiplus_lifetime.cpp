#include "gdiplus_lifetime.h"

#include "gdiplus_flat.h"

using namespace Gdiplus;

namespace GdiplusLifetime {

uintptr_t Start() {
  GdiplusStartupInput input{};
  input.GdiplusVersion = 1;
  input.DebugEventCallback = nullptr;
  input.SuppressBackgroundThread = 0;
  input.SuppressExternalCodecs = 0;
  ULONG_PTR token = 0;
  GdiplusStartup(&token, &input, nullptr);
  return static_cast<uintptr_t>(token);
}

#if defined(_WIN32)
void End(uintptr_t token) {
  GdiplusShutdown(static_cast<ULONG_PTR>(token));
}
#else
void End(uintptr_t) {}
#endif

}  // namespace GdiplusLifetime
