#include "window/sdl_video.h"

#include <cstdlib>

#if !defined(_WIN32)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>
#endif

#if defined(__SANITIZE_ADDRESS__) && !defined(_WIN32)
#if defined(__x86_64__)
#define VELMARA_MULTIARCH "x86_64-linux-gnu"
#elif defined(__aarch64__)
#define VELMARA_MULTIARCH "aarch64-linux-gnu"
#else
#define VELMARA_MULTIARCH "lib"
#endif
#endif

namespace sim {

namespace {

volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) {
  interrupted = 1;
}

#if !defined(_WIN32)
// SDL wakes a waiting window from another thread with an event sent to it
// over an X connection of its own, and reads that connection's errors only
// when it closes it, at its quit, after it has put back the error handler
// it found. A wake-up that reached a window already gone (one SDL had
// replaced or was closing) is then a BadWindow, for which Xlib's default
// handler ends the program with exit code 1 though nothing is amiss: that
// one error is dropped here, every other goes on to the handler before.
using XErrorHandlerFunction = int (*)(Display*, XErrorEvent*);
XErrorHandlerFunction previousXErrorHandler = nullptr;

int DropLateWakeUps(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousXErrorHandler != nullptr ? previousXErrorHandler(display, error) : 0;
}

// Before SDL starts, so that SDL's own handler passes errors on to it and
// its quit puts it back. Once a process; nothing when there is no X.
void HandleXErrors() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  if (x11 == nullptr) return;
  using SetHandler = XErrorHandlerFunction (*)(XErrorHandlerFunction);
  auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler"));
  if (set != nullptr) previousXErrorHandler = set(DropLateWakeUps);
}
#endif

}  // namespace

#if defined(__SANITIZE_ADDRESS__) && !defined(_WIN32)
// The libraries SDL loads for a window and unloads when it quits, loaded
// here for good: what they keep then still has their names when
// LeakSanitizer looks, for its suppressions to match.
void KeepWindowLibraries() {
  static const char* const kLibraries[] = {
      "libdbus-1.so.3", "libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6",
      "libXrandr.so.2", "libXinerama.so.1", "libXss.so.1", "libXfixes.so.3", "libxkbcommon.so.0",
      // Mesa's drivers, one file under every driver's name, which its GL
      // library loads for the renderer.
      "/usr/lib/" VELMARA_MULTIARCH "/dri/swrast_dri.so"};
  for (const char* library : kLibraries) dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}
#endif

VideoSystem::VideoSystem() {
#if defined(__SANITIZE_ADDRESS__) && !defined(_WIN32)
  KeepWindowLibraries();
#endif
#if !defined(_WIN32)
  HandleXErrors();
#endif
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  interrupted = 0;
  previous_ = std::signal(SIGINT, OnInterrupt);
  started_ = SDL_Init(SDL_INIT_VIDEO) == 0;
}

VideoSystem::~VideoSystem() {
  if (started_) SDL_Quit();
  std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_);
}

bool VideoSystem::Interrupted() {
  return interrupted != 0;
}

bool DisplayNamed() {
#if defined(_WIN32)
  return true;
#else
  const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
#endif
}

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void Waker::Wake() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (type_ == 0 || pending_.exchange(true)) return;
  SDL_Event event{};
  event.type = type_;
  if (SDL_PushEvent(&event) != 1) pending_ = false;
}

void Waker::Listen(uint32_t type) {
  std::lock_guard<std::mutex> lock(mutex_);
  type_ = type;
  pending_ = false;
}

Listening::Listening(Waker& waker) : waker_(waker) {
  const uint32_t type = SDL_RegisterEvents(1);
  if (type != static_cast<uint32_t>(-1)) waker_.Listen(type);
}

SDL_SystemCursor SystemCursor(PanelCursor cursor) {
  switch (cursor) {
    case PanelCursor::kCrosshair:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case PanelCursor::kHand:
      return SDL_SYSTEM_CURSOR_HAND;
    case PanelCursor::kUpArrow:
    case PanelCursor::kDownArrow:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case PanelCursor::kLeftArrow:
    case PanelCursor::kRightArrow:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case PanelCursor::kNormal:
      break;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace sim
