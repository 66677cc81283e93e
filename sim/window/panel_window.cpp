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
#include "window/area_outlines.h"
#include "window/file_watch.h"
#include "window/overlay_text.h"
#include "window/overlay_texture.h"
#include "window/panel_keys.h"
#include "window/sdl_video.h"
#include "window/session_recorder.h"
#include "window/session_thread.h"
#include "window/snapshot_name.h"
#include "window/speed_meter.h"
#include "window/watch_panel.h"

namespace sim {

namespace {

constexpr double kFramePeriod = 1.0 / 60.0;  // of the clock's ticks while time runs
constexpr double kTooltipRest = 0.5;         // seconds the pointer rests before a tooltip
constexpr double kLongestStep = 0.25;        // wall seconds one tick may advance at most
constexpr double kDueMargin = 0.0005;        // wall seconds a tick comes after an update is due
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
  // Saves what the window shows now, overlays and all, as drawn by Present.
  void WindowSnapshot(double now);
  void SavePicture(double now, const std::string& stem, const std::vector<uint32_t>& picture,
                   int32_t width, int32_t height);
  void Note(double now, const std::string& note);
  void ToggleWatch();
  void CommitValue();
  // A recording into the next free name of out/.
  void StartRecording(double now);
  void StopRecording(double now, const std::string& why);
  void Record(double now);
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
  OverlayTexture statusOverlay_;
  OverlayTexture tooltipOverlay_;
  OverlayTexture keysOverlay_;
  OverlayTexture noteOverlay_;
  WatchPanel watchPanel_;
  SDL_Rect watchShown_{0, 0, 0, 0};  // where the watch shows, in the renderer's pixels
  AreaOutlines areas_;
  SessionRecorder recorder_;
  bool saveWindow_ = false;  // at the next Present
  bool dirty_ = true;        // the window must be drawn again
  std::string scene_;        // the overlays last drawn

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
  // Before anything asks for an update: how the session takes events.
  session_.SetPaused(paused_);
  // Text is taken only while a value is typed into the watch.
  SDL_StopTextInput();
  watchPanel_.Show(options_.watch);
  if (options_.watch) watchPanel_.Take(session_.Watched(), Now());
  // Placed once the renderer is there: making one may make the window anew.
  Place();
  SDL_ShowWindow(window_.get());
  Layout();
  if (!TakePicture()) {
    error = std::string("no texture for the gauge: ") + SDL_GetError();
    return false;
  }
  if (!options_.recordPath.empty()) {
    if (!recorder_.Start(options_.recordPath, session_.Path(), error)) return false;
    session_.SetRecording(true);
    std::fprintf(stderr, "panel: recording into %s\n", options_.recordPath.c_str());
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
  const int32_t watchWidth = watchPanel_.Shown() ? WatchPanel::kWidth : 0;
  if (known) {
    const double roomWidth = std::max(1, usable.w - left - right - watchWidth);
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
  const int32_t width =
      std::max(1, static_cast<int32_t>(std::floor(gaugeWidth * factor))) + watchWidth;
  int32_t height = std::max(1, static_cast<int32_t>(std::floor(gaugeHeight * factor)));
  if (watchPanel_.Shown()) {
    height = std::max(height, watchPanel_.WantedHeight());
    if (known) height = std::min(height, std::max(1, usable.h - top - bottom));
  }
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
  // The watch takes the window's right side; the gauge the rest.
  const int32_t watchWidth =
      watchPanel_.Shown() ? std::min(WatchPanel::kWidth, outputWidth - 1) : 0;
  watchShown_ = SDL_Rect{outputWidth - watchWidth, 0, watchWidth, outputHeight};
  outputWidth -= watchWidth;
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
    case SDL_TEXTINPUT:
      if (watchPanel_.Editing()) watchPanel_.Type(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      Pointer(gaugeX(event.motion.x), gaugeY(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int32_t row = watchPanel_.RowAt(static_cast<int32_t>(event.button.x * pixelRatio_),
                                            static_cast<int32_t>(event.button.y * pixelRatio_));
      if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && row >= 0) {
        if (watchPanel_.Edit(row)) SDL_StartTextInput();
        break;
      }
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
      int32_t notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      int32_t x = 0;
      int32_t y = 0;
      SDL_GetMouseState(&x, &y);
      if (watchPanel_.Shown() && x * pixelRatio_ >= watchShown_.x) {
        watchPanel_.Scroll(-3 * std::clamp(notches, -16, 16));
        break;
      }
      if (!inside_) break;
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
  const double now = Now();
  // While a value is typed, the keys are the typing's.
  if (watchPanel_.Editing()) {
    switch (key.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        CommitValue();
        break;
      case SDLK_ESCAPE:
        watchPanel_.Cancel();
        SDL_StopTextInput();
        break;
      case SDLK_BACKSPACE:
        watchPanel_.Erase();
        break;
      case SDLK_TAB:
        watchPanel_.EditNext();
        break;
      default:
        break;
    }
    return;
  }
  const std::optional<KeyAction> action = ActionOfKey(key.sym);
  if (!action) return;
  switch (*action) {
    case KeyAction::kQuit:
      quit_ = true;
      break;
    case KeyAction::kPause:
      paused_ = !paused_;
      session_.SetPaused(paused_);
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
    case KeyAction::kWindowSnapshot:
      saveWindow_ = true;
      dirty_ = true;
      break;
    case KeyAction::kReload:
      Reload();
      break;
    case KeyAction::kWatch:
      ToggleWatch();
      break;
    case KeyAction::kTypeValue:
      if (!watchPanel_.Shown()) ToggleWatch();
      watchPanel_.Take(session_.Watched(), now);
      if (watchPanel_.EditNext()) SDL_StartTextInput();
      break;
    case KeyAction::kAreas:
      areas_.Show(!areas_.Shown());
      dirty_ = true;
      break;
    case KeyAction::kRecord:
      if (recorder_.Active())
        StopRecording(now, std::string());
      else
        StartRecording(now);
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
  // The gauge runs from its first update again: later events would not
  // replay at their updates.
  if (recorder_.Active()) StopRecording(Now(), "the gauge was read again");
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

// Saves the gauge's picture alone, as the session drew it.
void PanelWindow::Snapshot(double now) {
  SavePicture(now, std::filesystem::path(session_.Path()).stem().string(), session_.Picture(),
              session_.PictureWidth(), session_.PictureHeight());
}

// What the renderer has drawn so far, read before it is presented.
void PanelWindow::WindowSnapshot(double now) {
  int32_t width = 0;
  int32_t height = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) != 0 || width <= 0 ||
      height <= 0 || width > kLargestSide || height > kLargestSide)
    return Note(now, "no picture of the window: " + std::string(SDL_GetError()));
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           width * 4) != 0)
    return Note(now, "no picture of the window: " + std::string(SDL_GetError()));
  for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;
  SavePicture(now, std::filesystem::path(session_.Path()).stem().string() + "-window", pixels,
              width, height);
}

// A picture saved under a free name, said in the window and its path
// printed.
void PanelWindow::SavePicture(double now, const std::string& stem,
                              const std::vector<uint32_t>& picture, int32_t width, int32_t height) {
  std::string error;
  const std::string path = SnapshotPath(options_.snapshotFolder, stem, error);
  bool saved = false;
  // Through a temporary file renamed over the name, as every picture: a
  // full disk leaves no cut PNG behind.
  OutputFile file;
  if (!path.empty() && file.Prepare(path, ImageType::kPng, error)) {
    std::lock_guard<std::mutex> drawing(HostDrawingLock());
    saved = SavePixelsPng(file.TemporaryPath(), picture.data(), width, height, error) &&
            file.Commit(error);
  }
  if (!saved) {
    std::fprintf(stderr, "panel: no snapshot: %s\n", error.c_str());
    return Note(now, "no snapshot: " + error);
  }
  Note(now, "saved " + path);
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);
}

void PanelWindow::Note(double now, const std::string& note) {
  note_ = note;
  noteUntil_ = now + kNoteSeconds;
}

// The watch beside the gauge: the window wider by it, or narrower again.
void PanelWindow::ToggleWatch() {
  const bool shown = !watchPanel_.Shown();
  watchPanel_.Show(shown);
  if (!shown) SDL_StopTextInput();
  if (shown) watchPanel_.Take(session_.Watched(), Now());
  int32_t width = 0;
  int32_t height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  const int32_t change =
      static_cast<int32_t>(std::lround(WatchPanel::kWidth / std::max(pixelRatio_, 0.25)));
  // Tall enough for the rows, as far as the gauge leaves room.
  const int32_t wanted =
      static_cast<int32_t>(std::lround(watchPanel_.WantedHeight() / std::max(pixelRatio_, 0.25)));
  if (shown && height < wanted) height = wanted;
  SDL_SetWindowSize(window_.get(), std::max(1, width + (shown ? change : -change)), height);
  Layout();
}

// The value typed, handed to the session as an events file's set line.
void PanelWindow::CommitValue() {
  SDL_StopTextInput();
  std::string error;
  const std::string line = watchPanel_.Commit(error);
  if (line.empty() || !session_.Set(line, error)) {
    watchPanel_.Said(error, true);
    return;
  }
  watchPanel_.Said(line, false);
}

void PanelWindow::StartRecording(double now) {
  std::string error;
  const std::string file =
      SnapshotPath(options_.snapshotFolder, std::filesystem::path(session_.Path()).stem().string(),
                   error, ".events");
  if (file.empty() || !recorder_.Start(file, session_.Path(), error)) {
    std::fprintf(stderr, "panel: no recording: %s\n", error.c_str());
    return Note(now, "no recording: " + error);
  }
  session_.SetRecording(true);
  std::fprintf(stderr, "panel: recording into %s\n", file.c_str());
  Note(now, "recording into " + file);
  title_.clear();
}

// Ends the recording, `why` said when it is not the user's key.
void PanelWindow::StopRecording(double now, const std::string& why) {
  session_.SetRecording(false);
  // What the session delivered before it heard of the end.
  Record(now);
  if (!recorder_.Active()) return;
  const std::string path = recorder_.Path();
  const int64_t events = recorder_.Events();
  std::string error;
  if (!recorder_.Stop(error)) {
    std::fprintf(stderr, "panel: %s\n", error.c_str());
    return Note(now, error);
  }
  const std::string said = "recorded " + std::to_string(events) + " events into " + path +
                           (why.empty() ? "" : " (stopped: " + why + ")");
  std::fprintf(stderr, "panel: %s\n", said.c_str());
  Note(now, said);
  title_.clear();
}

// The session's delivered events into the recording.
void PanelWindow::Record(double now) {
  const std::vector<std::string> lines = session_.TakeDelivered();
  if (!recorder_.Active()) return;
  std::string error;
  if (recorder_.Write(lines, error)) return;
  session_.SetRecording(false);
  std::fprintf(stderr, "panel: recording ended: %s\n", error.c_str());
  Note(now, "recording ended: " + error);
  title_.clear();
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
  if (recorder_.Active()) title_ += " - recording";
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
  if (areas_.Shown()) areas_.Draw(renderer, shown_, scale_);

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
  if (watchPanel_.Shown()) watchPanel_.Draw(renderer, watchShown_, now);
  if (saveWindow_) {
    saveWindow_ = false;
    WindowSnapshot(now);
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
  until = std::min(until, watchPanel_.NextChange(now));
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
    const bool tick = !paused_ && now >= nextTick_;
    if (tick) {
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
    // The next tick no sooner than the session's next update falls due
    // (just after, so that it surely has): a gauge at 18 updates a second
    // wakes the window 18 times, not 60. Never so late that a tick's time
    // is cut.
    if (tick) {
      const double until = std::min(session_.UntilUpdate() / speed_, kLongestStep / 2);
      if (until > 0.0) nextTick_ = std::max(nextTick_, now + until + kDueMargin);
    }
    Record(now);
    if (watchPanel_.Shown()) watchPanel_.Take(session_.Watched(), now);
    if (areas_.Shown())
      areas_.Take(session_.Areas(), inside_ ? session_.AreaIndexAt(pointerX_, pointerY_) : -1);
    ShowCursor();
    UpdateTitle(now);
    std::string scene = Scene(now);
    if (dirty_ || scene != scene_ || (watchPanel_.Shown() && watchPanel_.Changed(now)) ||
        areas_.Changed()) {
      Present(now);
      ++report.frames;
      dirty_ = false;
      scene_ = std::move(scene);
    }
  }
  if (recorder_.Active()) StopRecording(Now(), std::string());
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
