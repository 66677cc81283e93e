#include "cockpit/cockpit_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "base/ascii_text.h"
#include "base/message_text.h"
#include "cockpit/cockpit_picture.h"
#include "panel/gauge_locator.h"
#include "session/panel_run.h"
#include "session/panel_trace.h"

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The most a gauge is drawn enlarged or reduced to fit its place.
constexpr double kLargestGaugeScale = 8.0;
constexpr double kSmallestGaugeScale = 1.0 / 16.0;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Whether the text is a whole number, written as one.
bool WholeNumber(const std::string& text, long& number) {
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  number = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

}  // namespace

// A gauge of the panel: found and run, or not found and drawn as an
// outline of its place.
struct CockpitRun::Gauge {
  PanelGauge line;
  std::unique_ptr<GaugeDiagnostics> diagnostics;
  size_t printed = 0;
  std::unique_ptr<GaugeRuntime> runtime;  // null when the gauge is not found
  GaugePainter painter;
  Placement place;               // in the window's pixels
  std::vector<uint32_t> pixels;  // the painter's, read back
  // The module's element of the gauge and its canvas; null when it has none.
  HostElement* element = nullptr;
  FrameCanvas* canvas = nullptr;
  std::vector<uint32_t> elementPixels;  // the canvas's, read back
  CockpitRun* run = nullptr;
};

struct CockpitRun::Window {
  const PanelWindow* config = nullptr;
  bool open = false;
  int32_t width = 0;  // its own pixels, which its gauges are placed in
  int32_t height = 0;
  // Where it shows in the picture (the main window fills it).
  int32_t left = 0;
  int32_t top = 0;
  int32_t shownWidth = 0;
  int32_t shownHeight = 0;
  std::vector<uint32_t> background;  // width by height, with outlines of gauges not found
  std::vector<uint32_t> composed;    // background and gauges
  std::vector<std::unique_ptr<Gauge>> gauges;
};

CockpitRun::CockpitRun() = default;

CockpitRun::~CockpitRun() {
  host_.Panel().SetChangeListener(nullptr, nullptr);
  host_.Unload();
}

bool CockpitRun::Start(const CockpitOptions& options, std::string& error) {
  findings_ = GaugeDiagnostics(options.panelPath);
  trace_ = options.trace;
  panelFolder_ = FolderOf(options.panelPath);
  panelPath_ = options.panelPath;
  if (!ReadPanelConfigFile(options.panelPath, config_, findings_)) {
    error = "cannot read " + options.panelPath;
    return false;
  }
  if (config_.windows.empty()) {
    error = options.panelPath + " has no window to draw ([Window Titles] lists none)";
    return false;
  }
  // The window asked for: by its number, else by its ident.
  size_t main = 0;
  bool chosen = false;
  long number = 0;
  const bool numbered = WholeNumber(options.window, number);
  for (size_t i = 0; i < config_.windows.size() && !chosen; ++i) {
    const PanelWindow& window = config_.windows[i];
    if ((options.window.empty() && window.number == 0) || (numbered && window.number == number)) {
      main = i;
      chosen = true;
    }
  }
  for (size_t i = 0; i < config_.windows.size() && !chosen && !options.window.empty(); ++i) {
    if (SameIgnoringCase(config_.windows[i].ident, options.window)) {
      main = i;
      chosen = true;
    }
  }
  if (!chosen && !options.window.empty()) {
    error = options.panelPath + " has no window " + Quoted(options.window) +
            " (neither a [WindowNN] of that number nor one of that ident)";
    return false;
  }

  if (!StartPanelHost(host_, traffic_, options.traffic, options.modulePath, error)) return false;

  const std::vector<std::string> places = {panelFolder_.empty() ? std::string(".") : panelFolder_,
                                           options.gaugesFolder};
  if (!LoadWindow(config_.windows[main], places, true, error)) return false;
  for (size_t i = 0; i < config_.windows.size() && options.allWindows; ++i) {
    // Open from the start when it says visible=1, as in the simulator,
    // unless one window was asked for: that one is drawn alone.
    const PanelWindow& window = config_.windows[i];
    const bool open = options.window.empty() && window.visible.value_or(false);
    if (i != main && !LoadWindow(window, places, open, error)) return false;
  }
  // The picture is the main window's; the others show over it at their
  // place, as fractions of it (window_pos, window_size).
  Window& first = *windows_.front();
  width_ = first.width;
  height_ = first.height;
  first.shownWidth = width_;
  first.shownHeight = height_;
  for (size_t i = 1; i < windows_.size(); ++i) {
    Window& window = *windows_[i];
    const PanelWindow& config = *window.config;
    window.shownWidth = window.width;
    window.shownHeight = window.height;
    if (config.windowSize) {
      window.shownWidth =
          std::max(1, static_cast<int32_t>(std::lround(config.windowSize->x * width_)));
      window.shownHeight =
          std::max(1, static_cast<int32_t>(std::lround(config.windowSize->y * height_)));
    }
    if (config.windowPos) {
      window.left = static_cast<int32_t>(std::lround(config.windowPos->x * width_));
      window.top = static_cast<int32_t>(std::lround(config.windowPos->y * height_));
    }
  }
  picture_.assign(static_cast<size_t>(width_) * height_, 0);
  if (sim::World* world = traffic_.World()) {
    for (GaugeRuntime* runtime : Runtimes()) runtime->SetAircraft(&world->Model());
  }
  if (trace_ != nullptr) host_.Panel().SetChangeListener(&CockpitRun::OnChange, this);
  return true;
}

bool CockpitRun::LoadWindow(const PanelWindow& config, const std::vector<std::string>& places,
                            bool open, std::string& error) {
  auto window = std::make_unique<Window>();
  window->config = &config;
  window->open = open;
  for (const PanelGauge& line : config.gauges) {
    if (!LoadGauge(*window, line, places, error)) return false;
  }
  // The window's size: its design size (size_mm), else its background
  // bitmap's, else what its gauges cover.
  Background background;
  std::string problem;
  const std::string& file = !config.file1024.empty() ? config.file1024 : config.file;
  const bool hasBitmap = !file.empty() && LoadBackground(panelFolder_, file, background, problem);
  if (!background.path.empty()) backgrounds_.push_back(background.path);
  if (!file.empty() && !hasBitmap)
    findings_.Warning(SourcePosition{{}, config.line, 1},
                      "the background bitmap " + Quoted(file) + " cannot be drawn: " + problem +
                          "; the window shows its background colour");
  int32_t width = 0;
  int32_t height = 0;
  if (config.sizeMm) {
    width = config.sizeMm->width;
    height = config.sizeMm->height;
  } else if (hasBitmap) {
    width = background.width;
    height = background.height;
  } else {
    for (const auto& gauge : window->gauges) {
      width = std::max(width, gauge->place.x + gauge->place.width);
      height = std::max(height, gauge->place.y + gauge->place.height);
    }
  }
  if (width <= 0 || height <= 0) {
    width = std::max(width, 1);
    height = std::max(height, 1);
  }
  if (width > kLargestCockpitSide || height > kLargestCockpitSide) {
    error = "the window " + Quoted(config.title) + " would be " + std::to_string(width) + "x" +
            std::to_string(height) + " pixels, more than " + std::to_string(kLargestCockpitSide) +
            " a side";
    return false;
  }
  window->width = width;
  window->height = height;
  const uint32_t color = config.backgroundColor
                             ? (static_cast<uint32_t>(config.backgroundColor->red) << 16) |
                                   (static_cast<uint32_t>(config.backgroundColor->green) << 8) |
                                   static_cast<uint32_t>(config.backgroundColor->blue)
                             : 0u;
  window->background.assign(static_cast<size_t>(width) * height, color);
  if (hasBitmap) StretchInto(background, window->background, width, height);
  for (const auto& gauge : window->gauges) {
    if (gauge->runtime == nullptr)
      DrawOutline(window->background, width, height, gauge->place, kMissingGaugeColor);
  }
  window->composed = window->background;
  windows_.push_back(std::move(window));
  return true;
}

bool CockpitRun::LoadGauge(Window& window, const PanelGauge& line,
                           const std::vector<std::string>& places, std::string& error) {
  auto gauge = std::make_unique<Gauge>();
  gauge->line = line;
  gauge->run = this;
  const SourcePosition at{{}, line.line, 1};
  const GaugeSize panelSize{line.width.value_or(0), line.height.value_or(line.width.value_or(0))};
  // A gauge not run: the outline of its place, as panel.cfg gives it.
  const auto outline = [&](const std::string& why) {
    findings_.Warning(at, why + "; its place is drawn as an outline");
    auto missing = std::make_unique<Gauge>();
    missing->line = line;
    missing->run = this;
    missing->place = {line.x, line.y, line.width.value_or(0),
                      line.height.value_or(line.width.value_or(0))};
    window.gauges.push_back(std::move(missing));
    return true;
  };
  if (++gaugeLines_ > kMostCockpitGauges)
    return outline("the panel runs at most " + std::to_string(kMostCockpitGauges) + " gauges");
  // A folder or archive is read once for all the gauges it holds.
  std::shared_ptr<const GaugeFiles> files;
  std::string xml;
  const auto cached = located_.find(Lowered(line.cab));
  const int index =
      cached != located_.end() && !line.cppModule ? cached->second->Find(line.name + ".xml") : -1;
  LocatedGauge found;
  std::string reason;
  if (index >= 0) {
    files = cached->second;
    xml = files->Names()[static_cast<size_t>(index)];
  } else if (LocateGauge(line, places, found, reason)) {
    files = std::move(found.files);
    xml = found.xml;
    located_.emplace(Lowered(line.cab), files);
  }
  if (files == nullptr) return outline(reason);
  {
    // One that does not read is an outline too, its own findings saying why.
    const std::string where = files->Where() + "/" + xml;
    gauge->diagnostics = std::make_unique<GaugeDiagnostics>(where);
    auto runtime = std::make_unique<GaugeRuntime>(host_.Panel(), *gauge->diagnostics);
    runtime->ShareSystems(systems_);
    if (!runtime->Load(files, xml, panelSize)) {
      findings_.Warning(
          at, "the gauge " + Quoted(where) + " does not read; its place is drawn as an outline");
    } else {
      gauge->runtime = std::move(runtime);
    }
  }
  // Its place: scaled from its own size to W by H, to W with its aspect,
  // or at its own size.
  Placement& place = gauge->place;
  place.x = line.x;
  place.y = line.y;
  double scale = 1.0;
  if (gauge->runtime != nullptr) {
    const GaugeModel& model = gauge->runtime->Model();
    place.width = model.width;
    place.height = model.height;
    if (line.width) {
      place.width = *line.width;
      place.height =
          line.height
              ? *line.height
              : std::max(1, static_cast<int32_t>(std::lround(static_cast<double>(*line.width) *
                                                             model.height / model.width)));
    }
    // Drawn at the larger of its two scales, then fitted: its text stays
    // sharp.
    scale = std::max(static_cast<double>(place.width) / model.width,
                     static_cast<double>(place.height) / model.height);
    scale = std::clamp(scale, kSmallestGaugeScale, kLargestGaugeScale);
  } else {
    place.width = line.width.value_or(0);
    place.height = line.height.value_or(place.width);
  }
  if (gauge->runtime != nullptr) {
    GaugeRuntime& runtime = *gauge->runtime;
    // The painter first: the module's element is made at the scale it
    // draws at, its own when the larger one cannot be had.
    std::string problem;
    if (!gauge->painter.Prepare(runtime.Model(), *gauge->diagnostics, problem)) {
      gauge->diagnostics->Warning(SourcePosition{}, problem);
    } else if (scale != 1.0 && !gauge->painter.SetScale(scale, problem)) {
      gauge->diagnostics->Warning(SourcePosition{}, problem + "; it is drawn at its own size");
      scale = 1.0;
    }
    // The module's element has a canvas of its own, which counts with the
    // gauge's bitmaps.
    const GaugeCustomDraw* draw = runtime.CustomDraw();
    const int32_t width = draw != nullptr ? ScaledSide(draw->width, scale) : 0;
    const int32_t height = draw != nullptr ? ScaledSide(draw->height, scale) : 0;
    const uint64_t canvasBytes = uint64_t{4} * static_cast<uint64_t>(width) * height;
    if (bitmapBytes_ + gauge->painter.Bytes() + canvasBytes > kCockpitBitmapBudget)
      return outline("the panel's gauges would need more than " +
                     std::to_string(kCockpitBitmapBudget >> 20) + " MB for their bitmaps");
    bitmapBytes_ += gauge->painter.Bytes();
    if (draw != nullptr) {
      HostElement* element = host_.AddElement(draw->callback, problem);
      if (element == nullptr) {
        gauge->diagnostics->Warning(draw->place, problem + "; the element stays black");
      } else {
        auto canvas = std::make_unique<FrameCanvas>();
        if (!canvas->Create(width, height, error)) return false;
        bitmapBytes_ += canvasBytes;
        gauge->element = element;
        gauge->canvas = canvas.get();
        canvases_.push_back(std::move(canvas));
        scopes_.push_back(gauge.get());
        runtime.BindElement(element->Creation().Declared(), &element->Parameters());
        runtime.BindGaugeCallback(draw->callback, element->Gauge());
      }
    }
    runtime.SetEventListener(&CockpitRun::OnEvent, gauge.get());
  }
  window.gauges.push_back(std::move(gauge));
  return true;
}

void CockpitRun::OnChange(void* context, int32_t id, double value, bool byModule) {
  CockpitRun& run = *static_cast<CockpitRun*>(context);
  TraceChange(run.trace_, run.seconds_, byModule, run.host_.Panel().VariableName(id), value);
}

void CockpitRun::OnEvent(void* context, std::string_view name, double value) {
  Gauge& gauge = *static_cast<Gauge*>(context);
  CockpitRun& run = *gauge.run;
  if (run.trace_ != nullptr) TraceEvent(run.trace_, run.seconds_, name, value);
  run.sent_.Note(name, value);
  // The panel's windows, by their ident (a number, as the key event's value).
  if (name.rfind("K:", 0) == 0) name.remove_prefix(2);
  WindowChange change;
  if (name == "PANEL_ID_OPEN")
    change = WindowChange::kOpen;
  else if (name == "PANEL_ID_CLOSE")
    change = WindowChange::kClose;
  else if (name == "PANEL_ID_TOGGLE")
    change = WindowChange::kToggle;
  else
    return;
  char ident[32] = "";
  if (std::isfinite(value) && std::fabs(value) < 1e9)
    std::snprintf(ident, sizeof ident, "%.0f", value);
  run.ChangeWindow(ident, change);
}

std::vector<CockpitRun::WindowView> CockpitRun::Windows() const {
  std::vector<WindowView> views;
  for (const auto& window : windows_)
    views.push_back(
        {window->config->title, window->config->ident, window->config->number, window->open});
  return views;
}

bool CockpitRun::ChangeWindow(const std::string& ident, WindowChange change) {
  if (ident.empty()) return false;
  for (size_t i = 0; i < windows_.size(); ++i) {
    Window& window = *windows_[i];
    if (!SameIgnoringCase(window.config->ident, ident)) continue;
    // The main window stays: it is the picture.
    if (i == 0) return true;
    const bool open = change == WindowChange::kOpen    ? true
                      : change == WindowChange::kClose ? false
                                                       : !window.open;
    if (open && !window.open) {
      // Opened last, it shows over the others.
      auto moved = std::move(windows_[i]);
      windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(i));
      moved->open = true;
      windows_.push_back(std::move(moved));
    } else {
      window.open = open;
    }
    return true;
  }
  return false;
}

void CockpitRun::ToggleWindow(size_t index) {
  if (index >= config_.windows.size()) return;
  const PanelWindow* config = &config_.windows[index];
  for (size_t i = 1; i < windows_.size(); ++i) {
    Window& window = *windows_[i];
    if (window.config != config) continue;
    if (!config->ident.empty()) {
      ChangeWindow(config->ident, WindowChange::kToggle);
    } else {
      window.open = !window.open;
    }
    return;
  }
}

std::vector<std::string> CockpitRun::Files() const {
  std::vector<std::string> files = {panelPath_};
  const auto add = [&](const std::string& file) {
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  };
  for (const std::string& background : backgrounds_) add(background);
  for (const GaugeRuntime* runtime : Runtimes()) {
    const GaugeModel& model = runtime->Model();
    if (model.files == nullptr) continue;
    if (dynamic_cast<const GaugeFolder*>(model.files.get()) == nullptr) {
      add(model.files->Where());  // an archive, read whole
      continue;
    }
    const std::string folder = model.files->Where() + "/";
    for (const std::string& name : model.files->Names()) {
      if (EndsWithIgnoringCase(name, ".xml")) add(folder + name);
    }
    for (const std::string& bitmap : GaugeBitmapFiles(model)) add(folder + bitmap);
  }
  return files;
}

std::vector<const GaugeRuntime*> CockpitRun::Runtimes() const {
  std::vector<const GaugeRuntime*> runtimes;
  for (const auto& window : windows_) {
    for (const auto& gauge : window->gauges) {
      if (gauge->runtime != nullptr) runtimes.push_back(gauge->runtime.get());
    }
  }
  return runtimes;
}

std::vector<GaugeRuntime*> CockpitRun::Runtimes() {
  std::vector<GaugeRuntime*> runtimes;
  for (const auto& window : windows_) {
    for (const auto& gauge : window->gauges) {
      if (gauge->runtime != nullptr) runtimes.push_back(gauge->runtime.get());
    }
  }
  return runtimes;
}

std::vector<CockpitRun::ShownGauge> CockpitRun::ShownGauges() const {
  std::vector<ShownGauge> shown;
  for (const auto& window : windows_) {
    if (!window->open || window->width <= 0 || window->height <= 0) continue;
    const double toShownX = static_cast<double>(window->shownWidth) / window->width;
    const double toShownY = static_cast<double>(window->shownHeight) / window->height;
    for (const auto& gauge : window->gauges) {
      if (gauge->runtime == nullptr) continue;
      const GaugeModel& model = gauge->runtime->Model();
      if (model.width <= 0 || model.height <= 0) continue;
      GaugePlace place;
      place.left = window->left + gauge->place.x * toShownX;
      place.top = window->top + gauge->place.y * toShownY;
      place.scaleX = gauge->place.width * toShownX / model.width;
      place.scaleY = gauge->place.height * toShownY / model.height;
      shown.push_back(ShownGauge{gauge->runtime.get(), place});
    }
  }
  return shown;
}

CockpitRun::Gauge* CockpitRun::GaugeUnder(double x, double y) const {
  for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
    const Window& shown = **window;
    if (!shown.open || !(x >= shown.left && y >= shown.top && x < shown.left + shown.shownWidth &&
                         y < shown.top + shown.shownHeight))
      continue;
    const double wx = (x - shown.left) * shown.width / shown.shownWidth;
    const double wy = (y - shown.top) * shown.height / shown.shownHeight;
    for (auto gauge = shown.gauges.rbegin(); gauge != shown.gauges.rend(); ++gauge) {
      const Placement& place = (*gauge)->place;
      if ((*gauge)->runtime != nullptr && wx >= place.x && wy >= place.y &&
          wx < place.x + place.width && wy < place.y + place.height)
        return gauge->get();
    }
    return nullptr;  // the window hides what lies below it
  }
  return nullptr;
}

const GaugeRuntime* CockpitRun::GaugeAt(double x, double y, double& gaugeX, double& gaugeY) const {
  for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
    const Window& shown = **window;
    if (!shown.open || !(x >= shown.left && y >= shown.top && x < shown.left + shown.shownWidth &&
                         y < shown.top + shown.shownHeight))
      continue;
    Gauge* gauge = GaugeUnder(x, y);
    if (gauge == nullptr) return nullptr;
    const double wx = (x - shown.left) * shown.width / shown.shownWidth;
    const double wy = (y - shown.top) * shown.height / shown.shownHeight;
    const GaugeModel& model = gauge->runtime->Model();
    gaugeX = (wx - gauge->place.x) * model.width / gauge->place.width;
    gaugeY = (wy - gauge->place.y) * model.height / gauge->place.height;
    return gauge->runtime.get();
  }
  return nullptr;
}

void CockpitRun::Deliver(const GaugeEvent& event) {
  // A local variable is the panel's, one for every gauge.
  if (!event.local.empty()) {
    PanelHost& panel = host_.Panel();
    panel.SetVariableById(panel.VariableId(event.local), event.to);
    return;
  }
  if (event.drives) {
    for (auto& window : windows_) {
      for (auto& gauge : window->gauges) {
        if (gauge->runtime != nullptr) gauge->runtime->Deliver(event);
      }
    }
    return;
  }
  double x = 0.0;
  double y = 0.0;
  const GaugeRuntime* under = GaugeAt(event.x, event.y, x, y);
  Gauge* gauge = under != nullptr ? GaugeUnder(event.x, event.y) : nullptr;
  // A button released goes to the gauge it went down over, as the pointer
  // held there.
  if (event.kind == PointerEvent::kLeftRelease && held_ != nullptr && held_ != gauge) {
    GaugeEvent leave = event;
    leave.kind = PointerEvent::kLeave;
    held_->runtime->Deliver(leave);
    held_ = nullptr;
    return;
  }
  if (hovered_ != nullptr && hovered_ != gauge) {
    GaugeEvent leave = event;
    leave.kind = PointerEvent::kLeave;
    hovered_->runtime->Deliver(leave);
  }
  hovered_ = gauge;
  if (gauge == nullptr || event.kind == PointerEvent::kLeave) {
    hovered_ = nullptr;
    return;
  }
  if (event.kind == PointerEvent::kLeft) held_ = gauge;
  if (event.kind == PointerEvent::kLeftRelease) held_ = nullptr;
  GaugeEvent local = event;
  local.x = x;
  local.y = y;
  gauge->runtime->Deliver(local);
}

bool CockpitRun::Step(bool paint, std::string& error, bool advance, bool draw) {
  paint_ = paint && draw;
  advance_ = advance;
  const Clock::time_point start = Clock::now();
  cost_ = StepCost{};
  // The elements of the open windows, in the order their gauges are drawn.
  targets_.clear();
  for (const auto& window : windows_) {
    if (!window->open || !draw) continue;
    for (const auto& gauge : window->gauges) {
      if (gauge->canvas == nullptr) continue;
      FrameTarget target{gauge->canvas->DeviceContext(), gauge->canvas->Width(),
                         gauge->canvas->Height()};
      target.element = gauge->element;
      targets_.push_back(target);
    }
  }
  const bool drawn = loop_.Next(targets_.data(), targets_.size(), error);
  cost_.draw = SecondsSince(start) - cost_.update - cost_.paint;
  return drawn;
}

bool CockpitRun::Update(int32_t, std::string&) {
  const Clock::time_point start = Clock::now();
  if (advance_) {
    ++updates_;
    seconds_ = static_cast<double>(updates_) / kGaugeUpdatesPerSecond;
  }
  for (auto& window : windows_) {
    for (auto& gauge : window->gauges) {
      if (window->open && advance_ && gauge->runtime != nullptr) gauge->runtime->Tick();
    }
  }
  while (nextEvent_ < events_.size() && events_[nextEvent_].time <= seconds_ + 1e-9)
    Deliver(events_[nextEvent_++]);
  // In panel order, window by window; a window opened by a gauge of this
  // update runs from the next one.
  for (size_t w = 0; w < windows_.size(); ++w) {
    Window& window = *windows_[w];
    if (!window.open) continue;
    for (auto& gauge : window.gauges) {
      if (gauge->runtime != nullptr) gauge->runtime->Update();
    }
  }
  cost_.update = SecondsSince(start);
  return true;
}

void CockpitRun::Advance(int32_t) {
  sim::World* world = traffic_.World();
  if (!advance_ || world == nullptr) return;
  const Clock::time_point start = Clock::now();
  world->Advance(1.0 / kGaugeUpdatesPerSecond);
  cost_.update += SecondsSince(start);
}

void CockpitRun::ReadBack(int32_t) {
  if (!paint_) return;
  const Clock::time_point start = Clock::now();
  for (auto& window : windows_) {
    if (!window->open) continue;
    for (auto& gauge : window->gauges) {
      if (gauge->runtime == nullptr) continue;
      if (gauge->canvas != nullptr) gauge->canvas->ReadPixels(gauge->elementPixels);
      gauge->painter.Paint(*gauge->runtime, gauge->elementPixels);
      gauge->painter.ReadPixels(gauge->pixels);
    }
  }
  Compose();
  cost_.paint = SecondsSince(start);
}

void CockpitRun::Compose() {
  for (auto& window : windows_) {
    if (!window->open) continue;
    window->composed = window->background;
    for (auto& gauge : window->gauges) {
      if (gauge->runtime == nullptr) continue;
      LayGauge(gauge->pixels, gauge->painter.Width(), gauge->painter.Height(), gauge->place,
               window->composed, window->width, window->height);
    }
  }
  for (auto& window : windows_) {
    if (!window->open) continue;
    const Placement shown{window->left, window->top, window->shownWidth, window->shownHeight};
    LayWindow(window->composed, window->width, window->height, shown, picture_, width_, height_);
  }
}

bool CockpitRun::SavePng(const std::string& path, std::string& error) const {
  std::vector<uint32_t> opaque(picture_);
  for (uint32_t& pixel : opaque) pixel |= 0xFF000000u;
  return SavePixelsPng(path, opaque.data(), width_, height_, error);
}

void CockpitRun::PrintNewDiagnostics(std::FILE* out) {
  // The panel.cfg's findings of the start in the order of its lines, as
  // gauge-check gives them.
  if (findingsPrinted_ == 0) findings_.SortByPlace();
  const auto& panel = findings_.All();
  for (; findingsPrinted_ < panel.size(); ++findingsPrinted_)
    std::fprintf(out, "%s\n", findings_.Line(panel[findingsPrinted_]).c_str());
  for (auto& window : windows_) {
    for (auto& gauge : window->gauges) {
      if (gauge->diagnostics == nullptr) continue;
      const auto& all = gauge->diagnostics->All();
      for (; gauge->printed < all.size(); ++gauge->printed)
        std::fprintf(out, "%s\n", gauge->diagnostics->Line(all[gauge->printed]).c_str());
    }
  }
}

}  // namespace sim
