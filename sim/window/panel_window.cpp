#include "window/panel_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "render/frame_canvas.h"
#include "render/output_file.h"
#include "window/file_watch.h"
#include "window/overlay_text.h"
#include "window/panel_keys.h"
#include "window/sdl_video.h"
#include "window/session_thread.h"
#include "window/snapshot_name.h"
#include "window/speed_meter.h"

namespace sim {

namespace {

constexpr double kFramePeriod = 1.0 / 60.0;  // of the clock's ticks while time runs
constexpr double kTooltipRest = 0.5;         // seconds the pointer rests before a tooltip
constexpr double kLongestStep = 0.25;        // wall seconds one tick may advance at most
constexpr double kNoteSeconds = 4.0;         // a snapshot's note shows this long
// Below this share of the speed asked for, the title says what time achieves.
constexpr double kKeepingUp = 0.9;
constexpr double kSlowestSpeed = 0.125;
constexpr double kFastestSpeed = 64.0;
constexpr int32_t kLargestSide = 16384;  // as the host's canvases
constexpr double kSmallestScale = 0.0625;
constexpr double kLargestScale = 8.0;

constexpr uint32_t kOverlayText = 0xFFF0F0F0;
constexpr uint32_t kOverlayBox = 0xE0202020;
constexpr uint32_t kStatusBox = 0xE8801818;
constexpr uint32_t kTooltipText = 0xFF101010;
constexpr uint32_t kTooltipBox = 0xF0FFFFE0;
constexpr uint32_t kNoteBox = 0xE8186018;

std::string Number(double value, int32_t digits = 6) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", digits, std::isfinite(value) ? value : 0.0);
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
  PanelWindow(PanelSession& session, const PanelWindowOptions& options, Waker& waker)
      : session_(session),
        options_(options),
        waker_(waker),
        speed_(options.speed),
        paused_(options.paused) {}

  WindowReport Run();

 private:
  bool Open(std::string& error);
  void Place();
  void Layout();
  bool TakePicture();
  void HandleEvent(const SDL_Event& event);
  void HandleKey(const SDL_Keysym& key);
  void Pointer(int32_t x, int32_t y);
  void ShowCursor();
  void Reload();
  void Snapshot(double now);
  void WatchFile(double now);
  // The tooltip to show now; empty for none.
  std::string Tooltip(double now) const;
  std::string Scene(double now) const;
  void Present(double now);
  void UpdateTitle(double now);
  void StartMeasuring(double now);
  uint32_t WaitMilliseconds(double now) const;

  PanelSession& session_;
  const PanelWindowOptions& options_;
  Waker& waker_;
  double speed_;
  bool paused_;
  bool quit_ = false;
  bool showKeys_ = false;

  SdlOwned<SDL_Window> window_;
  SdlOwned<SDL_Renderer> renderer_;
  SdlOwned<SDL_Texture> gauge_;
  int32_t textureWidth_ = 0;
  int32_t textureHeight_ = 0;
  std::array<SdlOwned<SDL_Cursor>, SDL_NUM_SYSTEM_CURSORS> cursors_;
  SDL_SystemCursor shownCursor_ = SDL_SYSTEM_CURSOR_ARROW;

  // Where the gauge shows, in the renderer's pixels: at `scale_` times its
  // size, in the middle of the window. Window coordinates are `pixelRatio_`
  // times fewer on a screen that scales them.
  double scale_ = 1.0;
  SDL_Rect shown_{0, 0, 0, 0};
  double pixelRatio_ = 1.0;

  bool inside_ = false;
  int32_t pointerX_ = 0;  // gauge pixels
  int32_t pointerY_ = 0;
  double restingSince_ = 0.0;

  std::string status_;  // errors of the last reading of the gauge; empty when it read
  std::string note_;    // what the last snapshot did, shown until noteUntil_
  double noteUntil_ = 0.0;
  Overlay statusOverlay_;
  Overlay tooltipOverlay_;
  Overlay keysOverlay_;
  Overlay noteOverlay_;
  bool dirty_ = true;  // the window must be drawn again
  std::string scene_;  // the overlays last drawn

  FileWatch watch_;
  double nextTick_ = 0.0;
  std::string title_;
  std::string titleStatus_;  // the session's status that title_ shows
  SpeedMeter meter_;
};

bool PanelWindow::Open(std::string& error) {
  if (session_.Width() <= 0 || session_.Height() <= 0 || session_.Width() > kLargestSide ||
      session_.Height() > kLargestSide) {
    error = "the gauge is " + std::to_string(session_.Width()) + "x" +
            std::to_string(session_.Height()) + " pixels: nothing a window can show";
    return false;
  }
  // A picture not yet drawn at the window's size is stretched meanwhile.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Made hidden, so that its frame is known before it is placed.
  window_.reset(SDL_CreateWindow(session_.Name().c_str(), SDL_WINDOWPOS_UNDEFINED,
                                 SDL_WINDOWPOS_UNDEFINED, session_.Width(), session_.Height(),
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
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
  // Placed once the renderer is there: making one may make the window anew.
  Place();
  SDL_ShowWindow(window_.get());
  Layout();
  if (!TakePicture()) {
    error = std::string("no texture for the gauge: ") + SDL_GetError();
    return false;
  }
  return true;
}

// The window's size for its scale, no larger than the screen holds with
// the window's frame, and the window placed in the middle of the screen's
// usable part, its title bar on it.
void PanelWindow::Place() {
  const double gaugeWidth = session_.Width();
  const double gaugeHeight = session_.Height();
  double factor = options_.scale == WindowScale::kTwo ? 2.0 : 1.0;
  int32_t top = 0;
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;
  if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0)
    top = left = bottom = right = 0;
  SDL_Rect usable{};
  int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display < 0) display = 0;
  const bool known =
      SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0;
  if (known) {
    const double roomWidth = std::max(1, usable.w - left - right);
    const double roomHeight = std::max(1, usable.h - top - bottom);
    const double largest = std::min(roomWidth / gaugeWidth, roomHeight / gaugeHeight);
    if (options_.scale == WindowScale::kFit) {
      factor = largest;
    } else if (factor > largest) {
      std::fprintf(stderr, "panel: the screen holds the gauge at %s times its size at most\n",
                   Number(largest, 3).c_str());
      factor = largest;
    }
  }
  const int32_t width = std::max(1, static_cast<int32_t>(std::floor(gaugeWidth * factor)));
  const int32_t height = std::max(1, static_cast<int32_t>(std::floor(gaugeHeight * factor)));
  SDL_SetWindowSize(window_.get(), width, height);
  if (known) {
    const int32_t x = usable.x + left + std::max(0, (usable.w - left - right - width) / 2);
    const int32_t y = usable.y + top + std::max(0, (usable.h - top - bottom - height) / 2);
    SDL_SetWindowPosition(window_.get(), x, y);
  } else {
    SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

// The gauge's scale for the window's size, asked of the session when it
// changes, and the rectangle it shows in.
void PanelWindow::Layout() {
  int32_t outputWidth = 0;
  int32_t outputHeight = 0;
  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight) != 0) return;
  SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
  if (outputWidth <= 0 || outputHeight <= 0) return;
  pixelRatio_ = windowWidth > 0 ? static_cast<double>(outputWidth) / windowWidth : 1.0;
  const double scale = std::clamp(std::min(static_cast<double>(outputWidth) / session_.Width(),
                                           static_cast<double>(outputHeight) / session_.Height()),
                                  kSmallestScale, kLargestScale);
  if (scale != scale_) {
    scale_ = scale;
    session_.SetScale(scale);
  }
  shown_.w = std::max(1, static_cast<int32_t>(std::lround(session_.Width() * scale_)));
  shown_.h = std::max(1, static_cast<int32_t>(std::lround(session_.Height() * scale_)));
  shown_.x = (outputWidth - shown_.w) / 2;
  shown_.y = (outputHeight - shown_.h) / 2;
  dirty_ = true;
}

// The session's newest picture into the texture, one of its size.
bool PanelWindow::TakePicture() {
  const int32_t width = session_.PictureWidth();
  const int32_t height = session_.PictureHeight();
  const std::vector<uint32_t>& picture = session_.Picture();
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
      picture.size() != static_cast<size_t>(width) * height)
    return gauge_ != nullptr;
  if (gauge_ == nullptr || width != textureWidth_ || height != textureHeight_) {
    gauge_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, width, height));
    if (gauge_ == nullptr) return false;
    textureWidth_ = width;
    textureHeight_ = height;
  }
  SDL_UpdateTexture(gauge_.get(), nullptr, picture.data(), width * 4);
  dirty_ = true;
  return true;
}

void PanelWindow::Pointer(int32_t x, int32_t y) {
  const bool inside = x >= 0 && y >= 0 && x < session_.Width() && y < session_.Height();
  if (inside) {
    if (!inside_ || x != pointerX_ || y != pointerY_) {
      session_.Mouse(PointerEvent::kMove, x, y);
      restingSince_ = Now();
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
  // Window coordinates to gauge pixels.
  const auto gaugeX = [&](int32_t x) {
    return static_cast<int32_t>(std::floor((x * pixelRatio_ - shown_.x) / scale_));
  };
  const auto gaugeY = [&](int32_t y) {
    return static_cast<int32_t>(std::floor((y * pixelRatio_ - shown_.y) / scale_));
  };
  if (waker_.Is(event)) {
    waker_.Taken();
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKey(event.key.keysym);
      break;
    case SDL_MOUSEMOTION:
      Pointer(gaugeX(event.motion.x), gaugeY(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      Pointer(gaugeX(event.button.x), gaugeY(event.button.y));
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
      switch (event.window.event) {
        case SDL_WINDOWEVENT_LEAVE:
          if (inside_) session_.Mouse(PointerEvent::kLeave, pointerX_, pointerY_);
          inside_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Layout();
          break;
        default:
          dirty_ = true;  // shown, exposed, restored: drawn again
          break;
      }
      break;
    default:
      break;
  }
}

void PanelWindow::HandleKey(const SDL_Keysym& key) {
  const std::optional<KeyAction> action = ActionOfKey(key.sym);
  if (!action) return;
  const double now = Now();
  switch (*action) {
    case KeyAction::kQuit:
      quit_ = true;
      break;
    case KeyAction::kPause:
      paused_ = !paused_;
      StartMeasuring(now);
      break;
    case KeyAction::kFaster:
      speed_ = FasterSpeed(speed_);
      StartMeasuring(now);
      break;
    case KeyAction::kSlower:
      speed_ = SlowerSpeed(speed_);
      StartMeasuring(now);
      break;
    case KeyAction::kSnapshot:
      Snapshot(now);
      break;
    case KeyAction::kReload:
      Reload();
      break;
    case KeyAction::kShowKeys:
      showKeys_ = !showKeys_;
      break;
    case KeyAction::kToggleWindow:
      if ((key.mod & KMOD_SHIFT) != 0) session_.ToggleWindow(key.sym - SDLK_0);
      break;
  }
}

void PanelWindow::Reload() {
  // The files as they are now: a file changed while it is read is noticed
  // at the next look.
  const std::vector<std::string> watched = session_.Files();
  watch_.Seen(watched);
  std::string errors;
  const bool read = session_.Reload(errors);
  // A gauge that names other bitmaps now is watched in them from now on.
  const std::vector<std::string> files = session_.Files();
  if (files != watched) watch_.Seen(files);
  if (!read) {
    std::fprintf(stderr, "panel: %s: the gauge does not read; the last good one keeps running\n",
                 session_.Path().c_str());
    std::fprintf(stderr, "%s%s", errors.c_str(),
                 !errors.empty() && errors.back() != '\n' ? "\n" : "");
    status_ = errors.empty() ? "the gauge does not read" : errors;
    return;
  }
  status_.clear();
  std::fprintf(stderr, "panel: read %s again\n", session_.Path().c_str());
  if (session_.Width() > kLargestSide || session_.Height() > kLargestSide ||
      session_.Width() <= 0 || session_.Height() <= 0) {
    std::fprintf(stderr, "panel: the window cannot show a gauge of %dx%d pixels\n",
                 session_.Width(), session_.Height());
    quit_ = true;
    return;
  }
  scale_ = 0.0;  // asked again: the new gauge may have another size
  Layout();
  if (!TakePicture()) quit_ = true;
  title_.clear();
}

// Saves the picture as the window shows it, and says so in the window.
void PanelWindow::Snapshot(double now) {
  std::string error;
  const std::string stem = std::filesystem::path(session_.Path()).stem().string();
  const std::string path = SnapshotPath(options_.snapshotFolder, stem, error);
  const std::vector<uint32_t>& picture = session_.Picture();
  bool saved = false;
  // Through a temporary file renamed over the name, as every picture: a
  // full disk leaves no cut PNG behind.
  OutputFile file;
  if (!path.empty() && file.Prepare(path, ImageType::kPng, error)) {
    std::lock_guard<std::mutex> drawing(HostDrawingLock());
    saved = SavePixelsPng(file.TemporaryPath(), picture.data(), session_.PictureWidth(),
                          session_.PictureHeight(), error) &&
            file.Commit(error);
  }
  noteUntil_ = now + kNoteSeconds;
  if (!saved) {
    std::fprintf(stderr, "panel: no snapshot: %s\n", error.c_str());
    note_ = "no snapshot: " + error;
    return;
  }
  note_ = "saved " + path;
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);
}

void PanelWindow::WatchFile(double now) {
  if (watch_.Changed(now)) Reload();
}

void PanelWindow::StartMeasuring(double now) {
  meter_.Start(now, session_.Time());
  title_.clear();
}

// The gauge's name, the session's status (the zoom step of a gauge with the
// scope) and, while time runs, the pictures per second and the speed: the
// one asked for, or, when time falls behind it, what it runs at.
void PanelWindow::UpdateTitle(double now) {
  if (!paused_ && meter_.Sample(now, session_.Time())) title_.clear();
  const std::string status = session_.Status();
  if (status != titleStatus_) title_.clear();  // the zoom step has changed
  if (!title_.empty()) return;
  titleStatus_ = status;
  title_ = session_.Name() + (status.empty() ? "" : " - " + status);
  if (paused_) {
    title_ += " - paused";
  } else {
    char fps[32];
    std::snprintf(fps, sizeof fps, " - %.0f fps", meter_.PicturesPerSecond());
    title_ += fps;
    const double achieved = meter_.Achieved();
    if (achieved >= 0.0 && achieved < kKeepingUp * speed_)
      title_ += " - time x" + Number(achieved, 2) + " (x" + Number(speed_) + " asked)";
    else if (speed_ != 1.0)
      title_ += " - time x" + Number(speed_);
  }
  SDL_SetWindowTitle(window_.get(), title_.c_str());
}

std::string PanelWindow::Tooltip(double now) const {
  return inside_ && now - restingSince_ >= kTooltipRest ? session_.TooltipAt(pointerX_, pointerY_)
                                                        : std::string();
}

// What the overlays show: the window is drawn again when it changes.
std::string PanelWindow::Scene(double now) const {
  std::string scene = Tooltip(now);
  if (!scene.empty()) scene += "@" + std::to_string(pointerX_) + "," + std::to_string(pointerY_);
  scene += showKeys_ ? "|keys|" : "||";
  scene += status_ + "|" + session_.Notice() + "|";
  if (now < noteUntil_) scene += note_;
  return scene;
}

void PanelWindow::Present(double now) {
  SDL_Renderer* renderer = renderer_.get();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, gauge_.get(), nullptr, &shown_);

  // The overlays in the renderer's pixels, over the gauge's rectangle.
  const int32_t left = shown_.x;
  const int32_t top = shown_.y;
  const int32_t width = shown_.w;
  const int32_t height = shown_.h;
  if (now < noteUntil_) {
    noteOverlay_.Show(renderer, {note_}, kOverlayText, kNoteBox, width);
    noteOverlay_.Draw(renderer, left + std::max(0, width - noteOverlay_.Width() - 8), top + 8);
  }
  const std::string tooltip = Tooltip(now);
  if (!tooltip.empty()) {
    const int32_t pointerX = static_cast<int32_t>(std::lround(pointerX_ * scale_));
    const int32_t pointerY = static_cast<int32_t>(std::lround(pointerY_ * scale_));
    tooltipOverlay_.Show(renderer, WrappedOverlayLines(tooltip, width), kTooltipText, kTooltipBox,
                         width);
    const int32_t x = std::max(0, std::min(pointerX + 12, width - tooltipOverlay_.Width()));
    int32_t y = pointerY + 20;
    if (y + tooltipOverlay_.Height() > height) y = pointerY - 4 - tooltipOverlay_.Height();
    tooltipOverlay_.Draw(renderer, left + x, top + std::max(0, y));
  }
  if (showKeys_) {
    keysOverlay_.Show(renderer, KeyLines(), kOverlayText, kOverlayBox, width);
    keysOverlay_.Draw(renderer, left + 8, top + 8);
  }
  const std::string notice = session_.Notice();
  if (!status_.empty() || !notice.empty()) {
    statusOverlay_.Show(renderer,
                        status_.empty() ? std::vector<std::string>{notice} : ErrorLines(status_),
                        kOverlayText, kStatusBox, width);
    statusOverlay_.Draw(renderer, left, top + height - statusOverlay_.Height());
  }
  SDL_RenderPresent(renderer);
  meter_.Shown();
}

// How long the loop may wait for an event: while time runs, until the
// clock's next tick; while it is held, until the next look at the gauge
// file, or the tooltip or the end of the note falls due. Pictures of the
// session wake it as events.
uint32_t PanelWindow::WaitMilliseconds(double now) const {
  double until = watch_.NextLook();
  if (!paused_) until = std::min(until, nextTick_);
  if (inside_ && now - restingSince_ < kTooltipRest)
    until = std::min(until, restingSince_ + kTooltipRest);
  if (now < noteUntil_) until = std::min(until, noteUntil_);
  if (!paused_ && now < meter_.NextSample()) until = std::min(until, meter_.NextSample());
  const double wait = std::clamp(until - now, 0.0, FileWatch::kPeriod);
  return static_cast<uint32_t>(std::ceil(wait * 1000.0));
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
  Listening listening(waker_);
  if (!Open(report.error)) {
#if defined(_WIN32)
    // No desktop to put a window on: SDL's video starts all the same.
    if (window_ == nullptr) report.end = WindowEnd::kNoDisplay;
#endif
    if (report.end != WindowEnd::kNoDisplay) report.end = WindowEnd::kFailed;
    return report;
  }
  const double start = Now();
  watch_.Seen(session_.Files(), start);
  const double startTime = session_.Time();
  double last = start;
  nextTick_ = start;
  StartMeasuring(start);
  while (!quit_ && !VideoSystem::Interrupted()) {
    // Events, or nothing until something falls due.
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(WaitMilliseconds(Now())))) {
      HandleEvent(event);
      while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    const double now = Now();
    WatchFile(now);
    // Simulated time moves on at the clock's ticks.
    double wall = 0.0;
    if (!paused_ && now >= nextTick_) {
      wall = std::min(now - last, kLongestStep);
      last = now;
      nextTick_ = std::max(nextTick_ + kFramePeriod, now);
    } else if (paused_) {
      last = now;
    }
    if (session_.Advance(wall * speed_)) {
      if (!TakePicture()) break;
      ++report.updates;
    }
    ShowCursor();
    UpdateTitle(now);
    std::string scene = Scene(now);
    if (dirty_ || scene != scene_) {
      Present(now);
      ++report.frames;
      dirty_ = false;
      scene_ = std::move(scene);
    }
  }
  report.seconds = Now() - start;
  report.simulated = session_.Time() - startTime;
  report.end = VideoSystem::Interrupted() ? WindowEnd::kInterrupted : WindowEnd::kClosed;
  return report;
}

}  // namespace

WindowReport RunPanelWindow(PanelSession& session, const PanelWindowOptions& options) {
  Waker waker;
  SessionThread updates(session, [&waker] { waker.Wake(); });
  PanelWindow window(updates, options, waker);
  return window.Run();
}

double FasterSpeed(double speed) {
  return std::min(kFastestSpeed, speed * 2.0);
}

double SlowerSpeed(double speed) {
  return std::max(kSlowestSpeed, speed / 2.0);
}

}  // namespace sim
