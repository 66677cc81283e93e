#include "session/panel_run.h"

#include <array>
#include <chrono>
#include <cmath>

#include "session/panel_trace.h"

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

bool StartPanelHost(SimulatedHost& host, SessionTraffic& traffic, const TrafficOptions& options,
                    const std::string& modulePath, std::string& error) {
  UseProjectFonts();
  StartHostGdiplus();
  host.Panel().SetRecordCalls(false);
  if (!traffic.Attach(host, options, error)) return false;
  // As in the simulator, every local variable starts at 0: the gauges set
  // the traffic sources themselves.
  host.Panel().SetVariable(PanelVariableName::kSourceFsai, 0.0);
  host.Panel().SetVariable(PanelVariableName::kSourceHalvex, 0.0);
  return host.Load(modulePath, error);
}

PanelRun::PanelRun() = default;

PanelRun::~PanelRun() {
  host_.Panel().SetChangeListener(nullptr, nullptr);
  host_.Unload();
}

bool PanelRun::Start(const PanelRunOptions& options, std::string& error) {
  diagnostics_ = GaugeDiagnostics(options.gaugePath);
  runtime_ = std::make_unique<GaugeRuntime>(host_.Panel(), diagnostics_);
  if (!StartPanelHost(host_, traffic_, options.traffic, options.modulePath, error)) return false;
  if (!runtime_->Load(options.gaugePath, options.gaugeSize)) {
    error = "cannot run " + options.gaugePath;
    return false;
  }
  if (const GaugeCustomDraw* draw = runtime_->CustomDraw()) {
    std::string problem;
    if (!host_.CreateElement(draw->callback, problem)) {
      diagnostics_.Warning(draw->place, problem + "; the element stays black");
    } else if (!canvas_->Create(draw->width, draw->height, error)) {
      return false;
    } else {
      hasElement_ = true;
      runtime_->BindElement(host_.Creation().Declared(), &host_.Parameters());
      runtime_->BindGaugeCallback(draw->callback, host_.Gauge());
      ListProperties(draw->callback);
    }
  }
  if (sim::World* world = traffic_.World()) runtime_->SetAircraft(&world->Model());
  if (!painter_.Prepare(runtime_->Model(), diagnostics_, error)) return false;
  trace_ = options.trace;
  if (trace_ != nullptr) host_.Panel().SetChangeListener(&PanelRun::OnChange, this);
  runtime_->SetEventListener(&PanelRun::OnEvent, this);
  return true;
}

void PanelRun::OnChange(void* context, int32_t id, double value, bool byModule) {
  PanelRun& run = *static_cast<PanelRun*>(context);
  TraceChange(run.trace_, run.runtime_->Seconds(), byModule, run.host_.Panel().VariableName(id),
              value);
}

void PanelRun::OnEvent(void* context, std::string_view name, double value) {
  PanelRun& run = *static_cast<PanelRun*>(context);
  run.sent_.Note(name, value);
  if (run.trace_ != nullptr) TraceEvent(run.trace_, run.runtime_->Seconds(), name, value);
}

void PanelRun::ListProperties(const std::string& callback) {
  // Ids count from 0 as the callback numbers its keywords; it says false
  // past the last.
  constexpr int32_t kMostProperties = 64;
  PanelCallbackHandle panel(host_.Panel().Registered(callback));
  if (!panel) return;
  for (int32_t id = 0; id < kMostProperties; ++id) {
    std::array<char, 1024> keyword{};
    char* into = keyword.data();
    if (!panel.PropertyToKeyword(id, &into)) break;
    keyword.back() = '\0';
    int32_t unitCode = 0;
    const bool text = panel.PropertyUnits(id, &unitCode) && unitCode == -2;
    properties_.push_back(PropertyKey{"C:" + callback + ":" + keyword.data(), id, text});
  }
}

std::vector<PanelRun::Property> PanelRun::ModuleProperties() {
  std::vector<Property> properties;
  GaugeCallbackHandle& gauge = host_.Gauge();
  if (!gauge) return properties;
  for (const PropertyKey& key : properties_) {
    Property property{key.name, std::string()};
    if (key.text) {
      // Read no further than 4096 bytes, as the gauge reads it.
      const char* text = nullptr;
      if (!gauge.GetTextProperty(key.id, &text) || text == nullptr) continue;
      size_t length = 0;
      while (length < 4096 && text[length] != '\0') ++length;
      property.value.assign(text, length);
    } else {
      double value = 0.0;
      if (!gauge.GetNumberProperty(key.id, &value)) continue;  // one without a value
      char number[32];
      std::snprintf(number, sizeof number, "%.6g", value);
      property.value = number;
    }
    properties.push_back(std::move(property));
  }
  return properties;
}

bool PanelRun::Step(bool paint, std::string& error, bool advance) {
  paint_ = paint;
  advance_ = advance;
  const Clock::time_point start = Clock::now();
  cost_ = StepCost{};
  const bool drawn = loop_.Next(
      {hasElement_ ? canvas_->DeviceContext() : nullptr, canvas_->Width(), canvas_->Height()},
      error);
  cost_.draw = SecondsSince(start) - cost_.update - cost_.readBack;
  retired_.reset();
  return drawn;
}

bool PanelRun::StepWithoutDraw(std::string& error) {
  paint_ = false;
  advance_ = true;
  cost_ = StepCost{};
  return loop_.Next({nullptr, canvas_->Width(), canvas_->Height()}, error);
}

bool PanelRun::SetScale(double scale, std::string& error) {
  if (!std::isfinite(scale) || scale <= 0.0) {
    error = "the gauge cannot be drawn at that scale";
    return false;
  }
  if (hasElement_) {
    const GaugeCustomDraw& draw = *runtime_->CustomDraw();
    auto canvas = std::make_unique<FrameCanvas>();
    if (!canvas->Create(ScaledSide(draw.width, scale), ScaledSide(draw.height, scale), error))
      return false;
    if (!painter_.SetScale(scale, error)) return false;
    if (retired_ == nullptr) retired_ = std::move(canvas_);
    canvas_ = std::move(canvas);
    return true;
  }
  return painter_.SetScale(scale, error);
}

bool PanelRun::Update(int32_t, std::string&) {
  const Clock::time_point start = Clock::now();
  sim::GaugeRuntime& runtime = *runtime_;
  if (advance_) runtime.Tick();
  while (nextEvent_ < events_.size() && events_[nextEvent_].time <= runtime.Seconds() + 1e-9)
    runtime.Deliver(events_[nextEvent_++]);
  runtime.Update();
  cost_.update = SecondsSince(start);
  return true;
}

void PanelRun::Advance(int32_t) {
  sim::World* world = traffic_.World();
  if (!advance_ || world == nullptr) return;
  const Clock::time_point start = Clock::now();
  world->Advance(1.0 / sim::kGaugeUpdatesPerSecond);
  cost_.update += SecondsSince(start);
}

void PanelRun::ReadBack(int32_t) {
  if (!paint_) return;
  const Clock::time_point start = Clock::now();
  if (hasElement_) canvas_->ReadPixels(modulePixels_);
  painter_.Paint(*runtime_, modulePixels_);
  cost_.readBack = SecondsSince(start);
}

void PanelRun::PrintNewDiagnostics(std::FILE* out) {
  const auto& all = diagnostics_.All();
  for (; printed_ < all.size(); ++printed_) {
    std::fprintf(out, "%s\n", diagnostics_.Line(all[printed_]).c_str());
  }
}

}  // namespace sim
