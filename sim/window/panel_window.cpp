#include "window/panel_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "render/frame_canvas.h"
#include "window/overlay_text.h"
#include "window/session_thread.h"

namespace sim {

namespace {

constexpr double kFramePeriod = 1.0 / 60.0;
constexpr double kTooltipRest = 0.5;   // seconds the pointer rests before a tooltip
constexpr double kWatchPeriod = 0.5;   // seconds between looks at the gauge file
constexpr double kLongestStep = 0.25;  // wall seconds one picture may advance at most
constexpr double kSlowestSpeed = 0.125;
constexpr double kFastestSpeed = 64.0;
constexpr int32_t kLargestSide = 16384;  // as the host's canvases

constexpr uint32_t kOverlayText = 0xFFF0F0F0;
constexpr uint32_t kOverlayBox = 0xE0202020;
constexpr uint32_t kStatusBox = 0xE8801818;
constexpr uint32_t kTooltipText = 0xFF101010;
constexpr uint32_t kTooltipBox = 0xF0FFFFE0;

volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) {
  interrupted = 1;
}

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};
template <typename T>
using SdlOwned = std::unique_ptr<T, SdlDeleter>;

// SDL's video for the lifetime of the window, and SIGINT caught for it.
class VideoSystem {
 public:
  VideoSystem() {
    // SDL would turn SIGINT into a quit request; the window tells the two apart.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    interrupted = 0;
    previous_ = std::signal(SIGINT, OnInterrupt);
    started_ = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  ~VideoSystem() {
    if (started_) SDL_Quit();
    std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_);
  }
  VideoSystem(const VideoSystem&) = delete;
  VideoSystem& operator=(const VideoSystem&) = delete;
  bool Started() const { return started_; }

 private:
  bool started_ = false;
  void (*previous_)(int) = SIG_DFL;
};

bool DisplayNamed() {
#if defined(_WIN32)
  return true;  // the desktop is always there; SDL says when it is not
#else
  const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
#endif
}

double Seconds(uint64_t counter) {
  return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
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

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", std::isfinite(value) ? value : 0.0);
  return text;
}

// A picture laid over the gauge, remade only when its text changes.
class Overlay {
 public:
  void Show(SDL_Renderer* renderer, const std::vector<std::string>& lines, uint32_t text,
            uint32_t box, int32_t maxWidth) {
    if (lines == lines_ && texture_ != nullptr) return;
    lines_ = lines;
    texture_.reset();
    OverlayPicture picture;
    {
      std::lock_guard<std::mutex> drawing(HostDrawingLock());
      picture = DrawOverlayText(lines, text, box, maxWidth);
    }
    width_ = picture.width;
    height_ = picture.height;
    if (picture.pixels.empty()) return;
    texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width_, height_));
    if (texture_ == nullptr) return;
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(texture_.get(), nullptr, picture.pixels.data(), width_ * 4);
  }
  void Draw(SDL_Renderer* renderer, int32_t x, int32_t y) const {
    if (texture_ == nullptr) return;
    const SDL_Rect where{x, y, width_, height_};
    SDL_RenderCopy(renderer, texture_.get(), nullptr, &where);
  }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

 private:
  std::vector<std::string> lines_;
  SdlOwned<SDL_Texture> texture_;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

// The gauge file as last seen: a change of time or size means it was written.
struct FileStamp {
  std::filesystem::file_time_type time{};
  uintmax_t size = 0;
  bool present = false;

  static FileStamp Of(const std::string& path) {
    FileStamp stamp;
    std::error_code error;
    stamp.time = std::filesystem::last_write_time(path, error);
    if (error) return stamp;
    stamp.size = std::filesystem::file_size(path, error);
    stamp.present = !error;
    return stamp;
  }
  bool operator!=(const FileStamp& other) const {
    return present != other.present || time != other.time || size != other.size;
  }
};

std::vector<std::string> KeyLines() {
  return {"Esc or q: quit",
          "space: pause or run simulated time",
          "+ or -: simulated time faster or slower",
          "s: save a PNG of the gauge into out/",
          "r: read the gauge file again (also done when it changes)",
          "F1: show or hide these keys"};
}

std::vector<std::string> ErrorLines(const std::string& errors) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < errors.size() && lines.size() < 4) {
    size_t end = errors.find('\n', start);
    if (end == std::string::npos) end = errors.size();
    if (end > start) lines.push_back(errors.substr(start, end - start));
    start = end + 1;
  }
  if (lines.empty()) lines.push_back("the gauge does not read");
  lines.push_back("(the last good gauge keeps running)");
  return lines;
}

class PanelWindow {
 public:
  PanelWindow(PanelSession& session, const PanelWindowOptions& options)
      : session_(session), options_(options), speed_(options.speed), paused_(options.paused) {}

  WindowReport Run();

 private:
  bool Open(std::string& error);
  bool MakeGaugeTexture();
  void HandleEvent(const SDL_Event& event);
  void HandleKey(const SDL_Keysym& key);
  void Pointer(int32_t x, int32_t y);
  void ShowCursor();
  void Reload();
  void Snapshot();
  void WatchFile(double now);
  void Present(double now);
  // The tooltip to show now; empty for none.
  std::string Tooltip(double now) const;
  void UpdateTitle(double now);

  PanelSession& session_;
  const PanelWindowOptions& options_;
  double speed_;
  bool paused_;
  bool quit_ = false;
  bool showKeys_ = false;

  SdlOwned<SDL_Window> window_;
  SdlOwned<SDL_Renderer> renderer_;
  SdlOwned<SDL_Texture> gauge_;
  int32_t gaugeWidth_ = 0;
  int32_t gaugeHeight_ = 0;
  std::array<SdlOwned<SDL_Cursor>, SDL_NUM_SYSTEM_CURSORS> cursors_;
  SDL_SystemCursor shownCursor_ = SDL_SYSTEM_CURSOR_ARROW;

  bool inside_ = false;
  int32_t pointerX_ = 0;
  int32_t pointerY_ = 0;
  double restingSince_ = 0.0;

  std::string status_;  // errors of the last reading of the gauge; empty when it read
  Overlay statusOverlay_;
  Overlay tooltipOverlay_;
  Overlay keysOverlay_;

  FileStamp stamp_;
  double lastWatch_ = 0.0;
  std::string title_;
  // Whether the window must be drawn again: the gauge's picture, an event
  // or the status changed since it was last presented. It is not redrawn
  // otherwise, which leaves the session's thread the processor. The
  // tooltip and the session's notice are compared with what was shown.
  bool changed_ = true;
  std::string shownTooltip_;
  std::string shownNotice_;
  double fpsSince_ = 0.0;
  int32_t fpsFrames_ = 0;
  double fps_ = 0.0;
};

bool PanelWindow::Open(std::string& error) {
  if (session_.Width() <= 0 || session_.Height() <= 0 || session_.Width() > kLargestSide ||
      session_.Height() > kLargestSide) {
    error = "the gauge is " + std::to_string(session_.Width()) + "x" +
            std::to_string(session_.Height()) + " pixels: nothing a window can show";
    return false;
  }
  int32_t width = session_.Width();
  int32_t height = session_.Height();
  if (options_.scale == WindowScale::kTwo) {
    width *= 2;
    height *= 2;
  } else if (options_.scale == WindowScale::kFit) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      const double factor = std::min(static_cast<double>(usable.w) / session_.Width(),
                                     static_cast<double>(usable.h) / session_.Height());
      width = std::max(1, static_cast<int32_t>(session_.Width() * factor));
      height = std::max(1, static_cast<int32_t>(session_.Height() * factor));
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  }
  window_.reset(SDL_CreateWindow(session_.Name().c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE));
  if (window_ == nullptr) {
    error = std::string("no window: ") + SDL_GetError();
    return false;
  }
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (renderer_ == nullptr)
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (renderer_ == nullptr) {
    error = std::string("no renderer: ") + SDL_GetError();
    return false;
  }
  for (int32_t i = 0; i < SDL_NUM_SYSTEM_CURSORS; ++i)
    cursors_[i].reset(SDL_CreateSystemCursor(static_cast<SDL_SystemCursor>(i)));
  if (!MakeGaugeTexture()) {
    error = std::string("no texture for the gauge: ") + SDL_GetError();
    return false;
  }
  return true;
}

// The gauge's picture in a texture of its size, and the renderer's logical
// size set to it: SDL then scales it into the window keeping its aspect,
// and hands mouse positions over in gauge pixels.
bool PanelWindow::MakeGaugeTexture() {
  gaugeWidth_ = session_.Width();
  gaugeHeight_ = session_.Height();
  if (gaugeWidth_ <= 0 || gaugeHeight_ <= 0 || gaugeWidth_ > kLargestSide ||
      gaugeHeight_ > kLargestSide)
    return false;
  gauge_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, gaugeWidth_, gaugeHeight_));
  if (gauge_ == nullptr) return false;
  SDL_RenderSetLogicalSize(renderer_.get(), gaugeWidth_, gaugeHeight_);
  const std::vector<uint32_t>& picture = session_.Picture();
  if (picture.size() == static_cast<size_t>(gaugeWidth_) * gaugeHeight_)
    SDL_UpdateTexture(gauge_.get(), nullptr, picture.data(), gaugeWidth_ * 4);
  return true;
}

void PanelWindow::Pointer(int32_t x, int32_t y) {
  const bool inside = x >= 0 && y >= 0 && x < gaugeWidth_ && y < gaugeHeight_;
  if (inside) {
    if (!inside_ || x != pointerX_ || y != pointerY_) {
      session_.Mouse(PointerEvent::kMove, x, y);
      restingSince_ = Seconds(SDL_GetPerformanceCounter());
    }
  } else if (inside_) {
    session_.Mouse(PointerEvent::kLeave, pointerX_, pointerY_);
  }
  inside_ = inside;
  pointerX_ = x;
  pointerY_ = y;
  ShowCursor();
}

// The cursor of the area under the pointer, as the session last found it.
void PanelWindow::ShowCursor() {
  const SDL_SystemCursor cursor =
      inside_ ? SystemCursor(session_.CursorAt(pointerX_, pointerY_)) : SDL_SYSTEM_CURSOR_ARROW;
  if (cursor != shownCursor_ && cursors_[cursor] != nullptr) {
    SDL_SetCursor(cursors_[cursor].get());
    shownCursor_ = cursor;
  }
}

void PanelWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key.keysym);
      break;
    case SDL_MOUSEMOTION:
      Pointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      Pointer(event.button.x, event.button.y);
      if (!inside_) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (event.button.button == SDL_BUTTON_LEFT)
        session_.Mouse(down ? PointerEvent::kLeft : PointerEvent::kLeftRelease, pointerX_,
                       pointerY_);
      else if (event.button.button == SDL_BUTTON_RIGHT && down)
        session_.Mouse(PointerEvent::kRight, pointerX_, pointerY_);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (!inside_) break;
      int32_t notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      const PointerEvent kind = notches > 0 ? PointerEvent::kWheelUp : PointerEvent::kWheelDown;
      for (int32_t i = 0; i < std::min(std::abs(notches), 16); ++i)
        session_.Mouse(kind, pointerX_, pointerY_);
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE && inside_) {
        session_.Mouse(PointerEvent::kLeave, pointerX_, pointerY_);
        inside_ = false;
      }
      break;
    default:
      break;
  }
}

void PanelWindow::HandleKey(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_q:
      quit_ = true;
      break;
    case SDLK_SPACE:
      paused_ = !paused_;
      title_.clear();
      break;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      speed_ = FasterSpeed(speed_);
      title_.clear();
      break;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      speed_ = SlowerSpeed(speed_);
      title_.clear();
      break;
    case SDLK_s:
      Snapshot();
      break;
    case SDLK_r:
      Reload();
      break;
    case SDLK_F1:
      showKeys_ = !showKeys_;
      break;
    default:
      break;
  }
}

void PanelWindow::Reload() {
  changed_ = true;
  stamp_ = FileStamp::Of(session_.Path());
  std::string errors;
  if (!session_.Reload(errors)) {
    std::fprintf(stderr, "panel: %s: the gauge does not read; the last good one keeps running\n",
                 session_.Path().c_str());
    std::fprintf(stderr, "%s%s", errors.c_str(),
                 !errors.empty() && errors.back() != '\n' ? "\n" : "");
    status_ = errors.empty() ? "the gauge does not read" : errors;
    return;
  }
  status_.clear();
  std::fprintf(stderr, "panel: read %s again\n", session_.Path().c_str());
  if (session_.Width() != gaugeWidth_ || session_.Height() != gaugeHeight_) {
    if (!MakeGaugeTexture()) {
      std::fprintf(stderr, "panel: the window cannot show a gauge of %dx%d pixels\n",
                   session_.Width(), session_.Height());
      quit_ = true;
    }
  }
  title_.clear();
}

void PanelWindow::Snapshot() {
  std::string error;
  const std::string stem = std::filesystem::path(session_.Path()).stem().string();
  const std::string path = SnapshotPath(options_.snapshotFolder, stem, error);
  const std::vector<uint32_t>& picture = session_.Picture();
  bool saved = false;
  if (!path.empty()) {
    std::lock_guard<std::mutex> drawing(HostDrawingLock());
    saved = SavePixelsPng(path, picture.data(), session_.Width(), session_.Height(), error);
  }
  if (!saved) {
    std::fprintf(stderr, "panel: no snapshot: %s\n", error.c_str());
    return;
  }
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);
}

void PanelWindow::WatchFile(double now) {
  if (now - lastWatch_ < kWatchPeriod) return;
  lastWatch_ = now;
  if (FileStamp::Of(session_.Path()) != stamp_) Reload();
}

void PanelWindow::UpdateTitle(double now) {
  if (now - fpsSince_ >= 1.0) {
    fps_ = fpsFrames_ / (now - fpsSince_);
    fpsSince_ = now;
    fpsFrames_ = 0;
    title_.clear();
  }
  if (!title_.empty()) return;
  char fps[32];
  std::snprintf(fps, sizeof fps, "%.0f fps", fps_);
  title_ = session_.Name() + " - " + session_.Status() + " - " + fps;
  if (paused_)
    title_ += " - paused";
  else if (speed_ != 1.0)
    title_ += " - time x" + Number(speed_);
  SDL_SetWindowTitle(window_.get(), title_.c_str());
}

std::string PanelWindow::Tooltip(double now) const {
  return inside_ && now - restingSince_ >= kTooltipRest ? session_.TooltipAt(pointerX_, pointerY_)
                                                        : std::string();
}

void PanelWindow::Present(double now) {
  SDL_Renderer* renderer = renderer_.get();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, gauge_.get(), nullptr, nullptr);

  const std::string tooltip = Tooltip(now);
  shownTooltip_ = tooltip;
  if (!tooltip.empty()) {
    tooltipOverlay_.Show(renderer, {tooltip}, kTooltipText, kTooltipBox, gaugeWidth_);
    const int32_t x = std::max(0, std::min(pointerX_ + 12, gaugeWidth_ - tooltipOverlay_.Width()));
    int32_t y = pointerY_ + 20;
    if (y + tooltipOverlay_.Height() > gaugeHeight_) y = pointerY_ - 4 - tooltipOverlay_.Height();
    tooltipOverlay_.Draw(renderer, x, std::max(0, y));
  }
  if (showKeys_) {
    keysOverlay_.Show(renderer, KeyLines(), kOverlayText, kOverlayBox, gaugeWidth_);
    keysOverlay_.Draw(renderer, 8, 8);
  }
  shownNotice_ = session_.Notice();
  if (!status_.empty() || !shownNotice_.empty()) {
    statusOverlay_.Show(
        renderer, status_.empty() ? std::vector<std::string>{shownNotice_} : ErrorLines(status_),
        kOverlayText, kStatusBox, gaugeWidth_);
    statusOverlay_.Draw(renderer, 0, gaugeHeight_ - statusOverlay_.Height());
  }
  SDL_RenderPresent(renderer);
  ++fpsFrames_;
}

WindowReport PanelWindow::Run() {
  WindowReport report;
  if (!DisplayNamed()) {
    report.end = WindowEnd::kNoDisplay;
    return report;
  }
  VideoSystem video;
  if (!video.Started()) {
    report.end = WindowEnd::kNoDisplay;
    return report;
  }
  if (!Open(report.error)) {
#if defined(_WIN32)
    // No desktop to put a window on: SDL's video starts all the same.
    if (window_ == nullptr) report.end = WindowEnd::kNoDisplay;
#endif
    if (report.end != WindowEnd::kNoDisplay) report.end = WindowEnd::kFailed;
    return report;
  }
  stamp_ = FileStamp::Of(session_.Path());
  const double start = Seconds(SDL_GetPerformanceCounter());
  double last = start;
  lastWatch_ = fpsSince_ = start;
  while (!quit_ && interrupted == 0) {
    const double now = Seconds(SDL_GetPerformanceCounter());
    const double wall = std::min(now - last, kLongestStep);
    last = now;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      HandleEvent(event);
      changed_ = true;  // a key, the pointer, an exposure: the picture may show it
    }
    WatchFile(now);
    if (session_.Advance(paused_ ? 0.0 : wall * speed_)) {
      const std::vector<uint32_t>& picture = session_.Picture();
      if (picture.size() == static_cast<size_t>(gaugeWidth_) * gaugeHeight_)
        SDL_UpdateTexture(gauge_.get(), nullptr, picture.data(), gaugeWidth_ * 4);
      title_.clear();  // the zoom step may have changed
      ++report.updates;
      changed_ = true;
    }
    ShowCursor();
    UpdateTitle(now);
    if (changed_ || Tooltip(now) != shownTooltip_ || session_.Notice() != shownNotice_) {
      Present(now);
      changed_ = false;
      ++report.frames;
    }
    const double spent = Seconds(SDL_GetPerformanceCounter()) - now;
    if (spent < kFramePeriod) SDL_Delay(static_cast<uint32_t>((kFramePeriod - spent) * 1000.0));
  }
  report.seconds = Seconds(SDL_GetPerformanceCounter()) - start;
  report.end = interrupted != 0 ? WindowEnd::kInterrupted : WindowEnd::kClosed;
  return report;
}

}  // namespace

WindowReport RunPanelWindow(PanelSession& session, const PanelWindowOptions& options) {
  SessionThread updates(session);
  PanelWindow window(updates, options);
  return window.Run();
}

double FasterSpeed(double speed) {
  return std::min(kFastestSpeed, speed * 2.0);
}

double SlowerSpeed(double speed) {
  return std::max(kSlowestSpeed, speed / 2.0);
}

std::string SnapshotPath(const std::string& folder, const std::string& gauge, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code code;
  fs::create_directories(folder, code);
  if (!fs::is_directory(folder, code)) {
    error = folder + " is not a folder";
    return std::string();
  }
  std::string name;
  for (char c : gauge.substr(0, 64)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    name.push_back(plain ? c : '_');
  }
  if (name.empty()) name = "gauge";
  for (int32_t number = 1; number <= 9999; ++number) {
    char file[96];
    std::snprintf(file, sizeof file, "%s-%03d.png", name.c_str(), number);
    // Forward slashes: printed for the user, and read by Windows as well.
    const std::string path = folder + "/" + file;
    // symlink_status: a link, even one to nothing, is a file not to write through.
    if (!fs::exists(fs::symlink_status(path, code))) return path;
  }
  error = "every snapshot name in " + folder + " is taken";
  return std::string();
}

}  // namespace sim
