#include "gauge/gauge_runtime.h"

#include "base/ascii_text.h"
#include "base/constants.h"
#include "base/whole_number.h"
#include "gauge/key_events.h"
#include "gaugescript/script_text.h"
#include "gaugescript/units.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

namespace sim {

namespace {

// The same variable: its row, and its index with no index the first.
bool SameAircraftVariable(const AircraftVariableRef& a, const AircraftVariableRef& b) {
  return a.row == b.row && std::max(a.index, 1) == std::max(b.index, 1);
}

// Room for one formatted <String>; longer texts are cut.
constexpr size_t kStringBuffer = 1024;
// A held button repeats a Repeat="Yes" click after this long, then every
// few updates (6 a second at the gauge rate).
constexpr double kRepeatDelaySeconds = 0.5;
constexpr int64_t kUpdatesPerRepeat = 3;

// How far a value may move an image, in degrees or pixels.
constexpr double kFarthest = 1e9;

double Bounded(double value) {
  if (std::isnan(value)) return 0.0;
  return std::clamp(value, -kFarthest, kFarthest);
}

// The value of a motion's <Value>, within its Minimum and Maximum.
double Limited(const GaugeMotion& motion, double value) {
  if (std::isnan(value)) value = 0.0;
  if (motion.minimum && value < *motion.minimum) value = *motion.minimum;
  if (motion.maximum && value > *motion.maximum) value = *motion.maximum;
  return value;
}

// Where `value` falls among the items: between item `from` and item `to`,
// `share` of the way; the nearest end item beyond them.
void Among(const std::vector<NonlinearityItem>& items, double value, size_t& from, size_t& to,
           double& share) {
  from = to = 0;
  share = 0.0;
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    const double a = items[i].value;
    const double b = items[i + 1].value;
    if (a != b && value >= std::min(a, b) && value <= std::max(a, b)) {
      from = i;
      to = i + 1;
      share = (value - a) / (b - a);
      return;
    }
  }
  for (size_t i = 1; i < items.size(); ++i) {
    if (std::fabs(items[i].value - value) < std::fabs(items[from].value - value)) from = i;
  }
  to = from;
}

// Moves `shown` towards `target` by at most `step` (the distance over all
// of its parts); at once when there is no delay.
void Approach(std::array<double, 3>& shown, const std::array<double, 3>& target, double step,
              bool delayed) {
  double distance = 0.0;
  for (size_t i = 0; i < shown.size(); ++i)
    distance += (target[i] - shown[i]) * (target[i] - shown[i]);
  distance = std::sqrt(distance);
  if (!delayed || distance <= step || !(distance > 0.0)) {
    shown = target;
    return;
  }
  for (size_t i = 0; i < shown.size(); ++i) shown[i] += (target[i] - shown[i]) * step / distance;
}

}  // namespace

GaugeRuntime::GaugeRuntime(PanelHost& panel, GaugeDiagnostics& diagnostics)
    : panel_(panel), diagnostics_(diagnostics) {}

GaugeRuntime::~GaugeRuntime() = default;

bool GaugeRuntime::Load(const std::string& path, GaugeSize panelSize) {
  if (!LoadGaugeModel(path, model_, diagnostics_, panelSize)) return false;
  Compile();
  return true;
}

bool GaugeRuntime::Load(std::shared_ptr<const GaugeFiles> files, const std::string& xml,
                        GaugeSize panelSize) {
  if (!LoadGaugeModel(std::move(files), xml, model_, diagnostics_, panelSize)) return false;
  Compile();
  return true;
}

bool GaugeRuntime::LoadText(const std::string& text, const std::string& folder,
                            GaugeSize panelSize) {
  std::unique_ptr<XmlNode> root = ReadGaugeXml(text, diagnostics_);
  if (root == nullptr || !BuildGaugeModel(*root, folder, model_, diagnostics_, panelSize))
    return false;
  Compile();
  return true;
}

void GaugeRuntime::Compile() {
  for (GaugeUpdate& update : model_.updates) {
    AddScript(update.script, 0);
    updateRuns_.push_back(0);
  }
  CompileElement(model_.root, 0.0, 0.0);
  if (model_.mouse) {
    std::vector<GaugeArea*> open = {&*model_.mouse};
    while (!open.empty()) {
      GaugeArea* area = open.back();
      open.pop_back();
      for (GaugeClick& click : area->clicks) AddScript(click.script, 0);
      if (area->visible) areaVisibles_.push_back(AddScript(*area->visible, 1));
      if (area->tooltip.text.find_first_not_of(" \t\r\n") != std::string::npos)
        tooltips_.push_back(AddString(area->tooltip));
      for (GaugeArea& nested : area->areas) open.push_back(&nested);
    }
  }
}

void GaugeRuntime::CompileElement(GaugeElement& element, double x, double y) {
  if (element.visible) AddScript(*element.visible, 1);
  if (element.blink) AddScript(*element.blink, 1);
  for (std::optional<GaugeMotion>* motion : {&element.rotate, &element.shift}) {
    if (*motion && (*motion)->hasValue) AddScript((*motion)->value, 1);
  }
  if (element.rotate || element.shift) {
    element.motionSlot = static_cast<int32_t>(motions_.size());
    motions_.emplace_back();
  }
  for (GaugePart& part : element.parts) {
    switch (part.kind) {
      case GaugePart::Kind::kElement:
        CompileElement(*part.element, x + part.element->x, y + part.element->y);
        break;
      case GaugePart::Kind::kText:
        strings_[static_cast<size_t>(AddString(part.text.string))].codes = part.text.formatted;
        for (ScriptedColor& color : part.text.scriptedColors) AddString(color.text);
        break;
      case GaugePart::Kind::kSelect:
        AddScript(part.select.value, 1);
        for (GaugeCase& option : part.select.cases) CompileElement(*option.content, x, y);
        break;
      case GaugePart::Kind::kCustomDraw:
        if (part.customDraw.component) break;
        if (customDraw_ != nullptr) {
          diagnostics_.Warning(part.place,
                               "only the first <CustomDraw> of a gauge is drawn by the module");
          break;
        }
        customDraw_ = &part.customDraw;
        customDrawX_ = x;
        customDrawY_ = y;
        for (CustomDrawParameter& parameter : part.customDraw.parameters)
          AddScript(parameter.value, 1);
        break;
      case GaugePart::Kind::kShape:
        for (ScriptedColor& color : part.shape.scriptedColors) AddString(color.text);
        break;
      case GaugePart::Kind::kImage:
        break;
    }
  }
}

int32_t GaugeRuntime::AddScript(ScriptText& text, int expectedResults) {
  ScriptEntry entry;
  entry.place = text.place;
  entry.expectedResults = expectedResults;
  GaugeDiagnostic error;
  entry.compiled = entry.script.Compile(
      text.text, SourcePosition{diagnostics_.File(), text.place.line, text.place.column}, *this,
      error);
  if (!entry.compiled) Report(error);
  for (const GaugeDiagnostic& warning : entry.script.Warnings()) Report(warning);
  text.slot = static_cast<int32_t>(scripts_.size());
  scripts_.push_back(std::move(entry));
  results_.push_back(0.0);
  return text.slot;
}

int32_t GaugeRuntime::AddString(ScriptText& text) {
  StringEntry entry;
  entry.place = text.place;
  GaugeDiagnostic error;
  entry.compiled = entry.string.Compile(
      text.text, SourcePosition{diagnostics_.File(), text.place.line, text.place.column}, *this,
      error);
  for (const GaugeDiagnostic& fault : entry.string.Errors()) Report(fault);
  for (const GaugeDiagnostic& warning : entry.string.Warnings()) Report(warning);
  entry.buffer.assign(kStringBuffer, '\0');
  text.slot = static_cast<int32_t>(strings_.size());
  strings_.push_back(std::move(entry));
  return text.slot;
}

void GaugeRuntime::Report(const GaugeDiagnostic& diagnostic) {
  const SourcePosition place{{}, diagnostic.where.line, diagnostic.where.column};
  if (diagnostic.error) {
    diagnostics_.Error(place, diagnostic.message);
  } else {
    diagnostics_.Warning(place, diagnostic.message);
  }
}

void GaugeRuntime::WarnSpent(SourcePosition place) {
  if (warnedSpent_) return;
  warnedSpent_ = true;
  diagnostics_.Warning(place, "the gauge's scripts ran more than " +
                                  std::to_string(ScriptLimits::kUpdateSteps) +
                                  " words in one update: this one is stopped there, and what "
                                  "is left of the update waits for the next one");
}

void GaugeRuntime::Remember(std::vector<std::string>& names, std::string_view name) {
  for (const std::string& known : names) {
    if (known == name) return;
  }
  names.emplace_back(name);
}

SourcePosition GaugeRuntime::LocalPlace(const std::string& name) const {
  for (const auto& [known, place] : localPlaces_) {
    if (known == name) return place;
  }
  return SourcePosition{};
}

// Each kind of variable to its own table; a kind of another component
// (C:fs9gps, R:…) reads 0, with a warning once for each name, and so does a
// name the tables lack: as a number, or as an empty text when read in
// `string`, as a GPS's waypoint ident is.
int GaugeRuntime::BindVariable(char kind, std::string_view name, std::string_view unit, bool write,
                               const SourcePosition& where, std::string& why) {
  Binding binding;
  binding.name = std::string(1, kind) + ":" + std::string(name);
  binding.place = SourcePosition{{}, where.line, where.column};
  binding.unit = std::string(unit);
  const GaugeUnit* named = FindUnit(unit);
  binding.text = !write && named != nullptr && named->quantity == Quantity::kText;
  switch (kind) {
    case 'L': {
      const std::string text(name);
      binding.source = Source::kLocal;
      binding.index = panel_.VariableId(text);
      Remember(write ? localsWritten_ : localsRead_, name);
      bool placed = false;
      for (const auto& entry : localPlaces_) placed = placed || entry.first == text;
      if (!placed) localPlaces_.emplace_back(text, binding.place);
      return Bound(std::move(binding));
    }
    case 'M':
      if (write) return why = "mouse variables cannot be written", -1;
      if (SameIgnoringCase(name, "X")) {
        binding.source = Source::kMouseX;
      } else if (SameIgnoringCase(name, "Y")) {
        binding.source = Source::kMouseY;
      } else if (SameIgnoringCase(name, "Event")) {
        binding.source = Source::kMouseEvent;
      } else if (SameIgnoringCase(name, "Key")) {
        // The key a <Keys> gauge is handed; this panel hands it none.
        binding.source = Source::kZero;
      } else {
        return why = "no mouse variable " + std::string(name) + " (X, Y and Event are known)", -1;
      }
      return Bound(std::move(binding));
    case 'P':
    case 'E':
      if (write) return why = "the simulator's variables cannot be written", -1;
      binding.index = FindSimulatorVariable(name);
      if (binding.index >= 0) {
        binding.source = Source::kSimulator;
      } else {
        WarnUnknown(kind, name, binding.place, " is not known here and reads 0");
      }
      return Bound(std::move(binding));
    case 'A':
      return BindAircraft(name, write, binding, why);
    case 'K':
      return BindEvent(name, write, binding, why);
    case 'G':
      return BindGauge(name, binding, why);
    case 'C':
      if (BindCallback(name, write, binding) >= 0) return Bound(std::move(binding));
      [[fallthrough]];
    case 'R':
      WarnUnknown(kind, name, binding.place,
                  " belongs to another component; it reads 0 and takes no writes");
      return Bound(std::move(binding));
    default:
      return why = std::string("no variables of kind ") + kind + ":", -1;
  }
}

// C:CALLBACK:keyword of a callback the module registered, and a keyword it
// knows: the property's id, as the panel callback gives it. -1 otherwise.
int GaugeRuntime::BindCallback(std::string_view name, bool write, Binding& binding) {
  const size_t colon = name.find(':');
  if (colon == std::string_view::npos) return -1;
  const std::string callback(name.substr(0, colon));
  const std::string keyword(name.substr(colon + 1));
  PanelCallbackHandle panel(panel_.Registered(callback));
  int32_t id = -1;
  if (!panel || keyword.empty() || !panel.KeywordToProperty(keyword.c_str(), &id)) return -1;
  int32_t unitCode = 0;
  // The module gives a text property the unit code -2 (its stringval).
  const bool text = panel.PropertyUnits(id, &unitCode) && unitCode == -2;
  if (write && text) return -1;
  binding.source = Source::kCallback;
  binding.index = id;
  binding.text = text || binding.text;
  for (size_t i = 0; i < callbacks_.size(); ++i) {
    if (callbacks_[i].name == callback) binding.callback = static_cast<int32_t>(i);
  }
  if (binding.callback < 0) {
    binding.callback = static_cast<int32_t>(callbacks_.size());
    callbacks_.push_back(CallbackUse{callback, GaugeCallbackHandle()});
  }
  return binding.callback;
}

void GaugeRuntime::BindGaugeCallback(const std::string& name, GaugeCallbackHandle gauge) {
  for (CallbackUse& use : callbacks_) {
    if (use.name == name) use.gauge = gauge;
  }
}

int GaugeRuntime::Bound(Binding binding) {
  const int handle = static_cast<int>(bindings_.size());
  const bool watched = binding.source != Source::kZero && binding.source != Source::kMouseX &&
                       binding.source != Source::kMouseY && binding.source != Source::kMouseEvent;
  bindings_.push_back(std::move(binding));
  const Binding& bound = bindings_.back();
  if (watched && !bound.name.empty()) {
    const std::string unit = bound.source == Source::kEvent ? std::string() : bound.unit;
    // Units hold no line break: name and unit as one key.
    if (usesSeen_.insert(bound.name + "\n" + unit).second)
      uses_.push_back(VariableUse{bound.name, unit, bound.name[0], IsText(handle), handle});
  }
  return handle;
}

double GaugeRuntime::ValueOf(const VariableUse& use) {
  if (use.handle < 0 || static_cast<size_t>(use.handle) >= bindings_.size()) return 0.0;
  const double value = Read(use.handle);
  // In the unit the gauge reads it in, as its script converts it.
  const std::string_view native = NativeUnit(use.handle);
  const GaugeUnit* from = native.empty() ? nullptr : FindUnit(native);
  const GaugeUnit* to = use.unit.empty() ? nullptr : FindUnit(use.unit);
  if (from == nullptr || to == nullptr || from == to) return value;
  if (from->quantity != to->quantity && from->quantity != Quantity::kNone &&
      to->quantity != Quantity::kNone)
    return value;
  return ConvertUnit(value, *from, *to);
}

std::string GaugeRuntime::TextOf(const VariableUse& use) {
  if (use.handle < 0 || static_cast<size_t>(use.handle) >= bindings_.size()) return {};
  return std::string(ReadText(use.handle));
}

void GaugeRuntime::WarnUnknown(char kind, std::string_view name, const SourcePosition& where,
                               const std::string& reason) {
  const std::string known = std::string(1, kind) + ":" + std::string(name);
  for (const std::string& before : unknownWarned_) {
    if (SameIgnoringCase(before, known)) return;
  }
  unknownWarned_.push_back(known);
  diagnostics_.Warning(where, known + reason);
}

int GaugeRuntime::BindAircraft(std::string_view name, bool write, Binding& binding,
                               std::string& why) {
  if (write) return why = "aircraft variables cannot be written", -1;
  std::string reason;
  if (FindAircraftVariable(name, binding.aircraft, reason)) {
    binding.source = Source::kAircraft;
  } else {
    WarnUnknown('A', name, binding.place, " " + reason + " and reads 0");
  }
  return Bound(std::move(binding));
}

int GaugeRuntime::BindEvent(std::string_view name, bool write, Binding& binding, std::string& why) {
  if (!write) return why = "a key event is sent with (>K:" + std::string(name) + "), not read", -1;
  if (!IsKeyEventName(name)) return why = "no key event is named " + std::string(name), -1;
  binding.source = Source::kEvent;
  binding.index = FindKeyEvent(name);
  if (binding.index >= 0) {
    binding.name = "K:" + std::string(KeyEventName(binding.index));
  } else {
    WarnUnknown('K', name, binding.place, " is not known here; it is traced and changes nothing");
  }
  return Bound(std::move(binding));
}

int GaugeRuntime::BindGauge(std::string_view name, Binding& binding, std::string& why) {
  for (size_t i = 0; i < gaugeVariables_.size(); ++i) {
    if (SameIgnoringCase(name, "Var" + std::to_string(i + 1))) {
      binding.source = Source::kGauge;
      binding.index = static_cast<int32_t>(i);
      return Bound(std::move(binding));
    }
  }
  return why = "no gauge variable G:" + std::string(name) + " (Var1 to Var9 are known)", -1;
}

AircraftView GaugeRuntime::UserView() const {
  if (traffic_ == nullptr) return AircraftView{nullptr, 0.0, systems_};
  return AircraftView{&traffic_->User(), traffic_->MagneticVariation(), systems_};
}

void GaugeRuntime::SetAircraft(const TrafficModel* model) {
  traffic_ = model;
  if (model != nullptr) systems_->Start(model->User());
}

double GaugeRuntime::Read(int handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= bindings_.size()) return 0.0;
  const Binding& binding = bindings_[static_cast<size_t>(handle)];
  switch (binding.source) {
    case Source::kLocal:
      return panel_.VariableById(binding.index);
    case Source::kMouseX:
      return mouseX_;
    case Source::kMouseY:
      return mouseY_;
    case Source::kSimulator:
      return SimulatorValue(binding.index, seconds_);
    case Source::kAircraft:
      for (const Driven& driven : driven_) {
        if (SameAircraftVariable(driven.variable, binding.aircraft)) return driven.At(seconds_);
      }
      return AircraftValue(binding.aircraft, UserView());
    case Source::kGauge:
      return gaugeVariables_[static_cast<size_t>(binding.index)];
    case Source::kCallback: {
      GaugeCallbackHandle& gauge = callbacks_[static_cast<size_t>(binding.callback)].gauge;
      double value = 0.0;
      return gauge && gauge.GetNumberProperty(binding.index, &value) ? value : 0.0;
    }
    case Source::kMouseEvent:
    case Source::kEvent:
    case Source::kZero:
      return 0.0;
  }
  return 0.0;
}

void GaugeRuntime::WarnNotFinite(Binding& binding, double value) {
  if (std::isfinite(value) || binding.warned) return;
  binding.warned = true;
  diagnostics_.Warning(binding.place, std::string(std::isnan(value) ? "NaN" : "an infinity") +
                                          " written to " + binding.name);
}

void GaugeRuntime::Write(int handle, double value) {
  if (handle < 0 || static_cast<size_t>(handle) >= bindings_.size()) return;
  Binding& binding = bindings_[static_cast<size_t>(handle)];
  switch (binding.source) {
    case Source::kLocal:
      WarnNotFinite(binding, value);
      panel_.SetVariableById(binding.index, value);
      break;
    case Source::kGauge:
      WarnNotFinite(binding, value);
      gaugeVariables_[static_cast<size_t>(binding.index)] = value;
      break;
    case Source::kEvent:
      // An event taking a value ignores one that is not finite.
      if (binding.index >= 0 && KeyEventTakesValue(binding.index)) WarnNotFinite(binding, value);
      if (binding.index >= 0) ApplyKeyEvent(binding.index, value, *systems_);
      if (eventListener_ != nullptr) eventListener_(eventContext_, binding.name, value);
      break;
    case Source::kCallback: {
      GaugeCallbackHandle& gauge = callbacks_[static_cast<size_t>(binding.callback)].gauge;
      if (gauge) gauge.SetNumberProperty(binding.index, value);
      break;
    }
    default:
      break;
  }
}

std::string_view GaugeRuntime::NativeUnit(int handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= bindings_.size()) return {};
  const Binding& binding = bindings_[static_cast<size_t>(handle)];
  if (binding.source == Source::kSimulator) return SimulatorVariableUnit(binding.index);
  if (binding.source == Source::kAircraft) return AircraftVariableUnit(binding.aircraft);
  return {};
}

bool GaugeRuntime::IsText(int handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= bindings_.size()) return false;
  const Binding& binding = bindings_[static_cast<size_t>(handle)];
  return binding.source == Source::kMouseEvent ||
         (binding.source == Source::kAircraft && IsAircraftText(binding.aircraft)) ||
         ((binding.source == Source::kZero || binding.source == Source::kCallback) && binding.text);
}

std::string_view GaugeRuntime::ReadText(int handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= bindings_.size()) return {};
  const Binding& binding = bindings_[static_cast<size_t>(handle)];
  switch (binding.source) {
    case Source::kAircraft:
      return AircraftText(binding.aircraft, UserView());
    case Source::kMouseEvent:
      return event_;
    case Source::kCallback: {
      // The module's text, read no further than its first 4096 bytes.
      Binding& reading = bindings_[static_cast<size_t>(handle)];
      GaugeCallbackHandle& gauge = callbacks_[static_cast<size_t>(binding.callback)].gauge;
      const char* text = nullptr;
      reading.read.clear();
      if (gauge && gauge.GetTextProperty(binding.index, &text) && text != nullptr) {
        size_t length = 0;
        while (length < 4096 && text[length] != '\0') ++length;
        reading.read.assign(text, length);
      }
      return reading.read;
    }
    default:
      return {};
  }
}

double GaugeRuntime::RunScript(int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= scripts_.size()) return 0.0;
  ScriptEntry& entry = scripts_[static_cast<size_t>(slot)];
  if (!entry.compiled) return 0.0;
  const GaugeScript::RunResult result = entry.script.Run(machine_);
  if (result.spent) {
    // What is over the update's budget keeps the value it had.
    WarnSpent(entry.place);
    return results_[static_cast<size_t>(slot)];
  }
  if (!result.ok) {
    GaugeDiagnostic error;
    if (entry.script.TakeRunError(error)) Report(error);
  }
  const double value = result.depth > 0 ? result.value.AsNumber() : 0.0;
  results_[static_cast<size_t>(slot)] = value;
  return value;
}

void GaugeRuntime::BindElement(const std::vector<DeclaredParameter>& declared,
                               HostDrawParameters* parameters, bool strict) {
  parameters_.clear();
  drawParameters_ = parameters;
  if (customDraw_ == nullptr) return;
  for (const CustomDrawParameter& parameter : customDraw_->parameters) {
    const DeclaredParameter* match = nullptr;
    const DeclaredParameter* near = nullptr;
    for (const DeclaredParameter& candidate : declared) {
      if (candidate.name == parameter.name) match = &candidate;
      if (SameIgnoringCase(candidate.name, parameter.name)) near = &candidate;
    }
    if (match == nullptr) {
      std::string message = "the element does not declare a parameter " + parameter.name;
      if (near != nullptr) message += " (it declares " + near->name + ")";
      message += "; it is not passed";
      if (strict)
        diagnostics_.Error(parameter.place, message);
      else
        diagnostics_.Warning(parameter.place, message);
      continue;
    }
    parameters_.push_back(BoundParameter{parameter.value.slot, match->id, match->typeCode});
  }
}

void GaugeRuntime::Tick() {
  ++updates_;
  seconds_ = static_cast<double>(updates_) / kGaugeUpdatesPerSecond;
}

void GaugeRuntime::RepeatHeldClick() {
  if (held_ == nullptr || seconds_ - heldSince_ < kRepeatDelaySeconds - 1e-9 ||
      updates_ - lastRepeat_ < kUpdatesPerRepeat)
    return;
  lastRepeat_ = updates_;
  mouseX_ = pointerX_ - held_->left;
  mouseY_ = pointerY_ - held_->top;
  event_ = ClickKindName(kClickLeftSingle);
  for (const GaugeClick& click : held_->clicks) {
    if (click.repeat && (click.kinds & kClickLeftSingle) != 0) RunScript(click.script.slot);
  }
}

void GaugeRuntime::Update() {
  // One budget for everything the update runs, so that no gauge's update
  // outlasts its period however many scripts loop.
  machine_.SetBudget(ScriptLimits::kUpdateSteps);
  RepeatHeldClick();
  if (firstUpdate_ < 0.0) firstUpdate_ = seconds_;
  const double elapsed = seconds_ - firstUpdate_;
  for (size_t i = 0; i < model_.updates.size(); ++i) {
    const GaugeUpdate& update = model_.updates[i];
    if (update.frequency > 0.0) {
      // Run k is due k / F seconds after the first update, so that any rate
      // holds over time; above the update rate it runs on every update.
      if (elapsed * update.frequency + 1e-6 < static_cast<double>(updateRuns_[i])) continue;
      ++updateRuns_[i];
    }
    RunScript(update.script.slot);
  }
  Evaluate(model_.root);
  for (const int32_t tooltip : tooltips_) Format(tooltip);
  for (const int32_t visible : areaVisibles_) RunScript(visible);
  areasEvaluated_ = true;
  EvaluateParameters();
}

void GaugeRuntime::Move(const GaugeElement& element) {
  Motion& motion = motions_[static_cast<size_t>(element.motionSlot)];
  std::array<double, 3> target = {0.0, 0.0, 0.0};  // degrees, shift x, shift y
  double degreesRate = 0.0;
  double pixelsRate = 0.0;
  if (element.rotate) {
    const GaugeMotion& rotate = *element.rotate;
    const double value = Limited(rotate, RunScript(rotate.value.slot));
    if (rotate.items.empty()) {
      target[0] = Bounded(value * 180.0 / kPi);
    } else {
      size_t from = 0;
      size_t to = 0;
      double share = 0.0;
      Among(rotate.items, value, from, to, share);
      target[0] = Bounded(rotate.items[from].degrees +
                          (rotate.items[to].degrees - rotate.items[from].degrees) * share);
    }
    degreesRate = rotate.rate;
  }
  if (element.shift) {
    const GaugeMotion& shift = *element.shift;
    const double value = Limited(shift, RunScript(shift.value.slot));
    if (!shift.items.empty()) {
      size_t from = 0;
      size_t to = 0;
      double share = 0.0;
      Among(shift.items, value, from, to, share);
      const NonlinearityItem& a = shift.items[from];
      const NonlinearityItem& b = shift.items[to];
      target[1] = Bounded(a.x + (b.x - a.x) * share);
      target[2] = Bounded(a.y + (b.y - a.y) * share);
    } else if (shift.hasScale) {
      target[1] = Bounded(value * shift.scaleX);
      target[2] = Bounded(value * shift.scaleY);
    }
    pixelsRate = shift.rate;
  }
  // A delayed part starts where its first value puts it, then follows at
  // its rate: the turn and the shift each at their own.
  const double elapsed = motion.started ? std::max(0.0, seconds_ - motion.seconds) : 0.0;
  std::array<double, 3> turn = {motion.shown.degrees, 0.0, 0.0};
  std::array<double, 3> slide = {0.0, motion.shown.shiftX, motion.shown.shiftY};
  Approach(turn, {target[0], 0.0, 0.0}, degreesRate * elapsed, motion.started && degreesRate > 0);
  Approach(slide, {0.0, target[1], target[2]}, pixelsRate * elapsed,
           motion.started && pixelsRate > 0);
  motion.shown = Pose{turn[0], slide[1], slide[2]};
  motion.started = true;
  motion.seconds = seconds_;
}

GaugeRuntime::Pose GaugeRuntime::PoseOf(const GaugeElement& element) const {
  if (element.motionSlot < 0 || static_cast<size_t>(element.motionSlot) >= motions_.size())
    return Pose();
  return motions_[static_cast<size_t>(element.motionSlot)].shown;
}

bool GaugeRuntime::TakesEvents(const GaugeArea& area) const {
  // Before the first update has run them, every area takes events.
  return !areasEvaluated_ || !area.visible || area.visible->slot < 0 ||
         results_[static_cast<size_t>(area.visible->slot)] != 0.0;
}

const GaugeArea* GaugeRuntime::AreaAt(double x, double y) const {
  return sim::AreaAt(model_, x, y, [this](const GaugeArea& area) { return TakesEvents(area); });
}

std::vector<const GaugeArea*> GaugeRuntime::ShownAreas() const {
  std::vector<const GaugeArea*> shown;
  if (!model_.mouse) return shown;
  // Depth first, without recursion: a gauge may nest its areas deeply.
  std::vector<const GaugeArea*> pending = {&*model_.mouse};
  while (!pending.empty()) {
    const GaugeArea* area = pending.back();
    pending.pop_back();
    if (!TakesEvents(*area)) continue;
    shown.push_back(area);
    for (auto nested = area->areas.rbegin(); nested != area->areas.rend(); ++nested)
      pending.push_back(&*nested);
  }
  return shown;
}

// A blinking element shows the first half of each second of simulated time
// and hides the second.
bool GaugeRuntime::BlinkedOff(const GaugeElement& element) const {
  return element.blink && element.blink->slot >= 0 &&
         results_[static_cast<size_t>(element.blink->slot)] != 0.0 &&
         seconds_ - std::floor(seconds_) >= 0.5;
}

void GaugeRuntime::Evaluate(const GaugeElement& element) {
  if (element.visible && RunScript(element.visible->slot) == 0.0) return;
  if (element.blink) RunScript(element.blink->slot);
  if (element.motionSlot >= 0) Move(element);
  for (const GaugePart& part : element.parts) {
    switch (part.kind) {
      case GaugePart::Kind::kElement:
        Evaluate(*part.element);
        break;
      case GaugePart::Kind::kText:
        Format(part.text.string.slot);
        for (const ScriptedColor& color : part.text.scriptedColors) Format(color.text.slot);
        break;
      case GaugePart::Kind::kShape:
        for (const ScriptedColor& color : part.shape.scriptedColors) Format(color.text.slot);
        break;
      case GaugePart::Kind::kSelect:
        RunScript(part.select.value.slot);
        if (const GaugeElement* chosen = ChosenCase(part.select)) Evaluate(*chosen);
        break;
      default:
        break;
    }
  }
}

namespace {

// The codes of a formatted text, read in place: \n breaks the line, \t is a
// space, \\ a backslash, and a \{…} code (a colour, a font, an image of
// the element's) is taken out. The text's new length.
size_t ReadTextCodes(char* text, size_t length) {
  size_t out = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '\\' && i + 1 < length) {
      const char next = text[i + 1];
      if (next == 'n' || next == 't' || next == '\\') {
        text[out++] = next == 'n' ? '\n' : next == 't' ? ' ' : '\\';
        ++i;
        continue;
      }
      if (next == '{') {
        const void* close = std::memchr(text + i + 2, '}', length - i - 2);
        if (close != nullptr) {
          i = static_cast<size_t>(static_cast<const char*>(close) - text);
          continue;
        }
      }
    }
    text[out++] = text[i];
  }
  if (out < length) text[out] = '\0';
  return out;
}

}  // namespace

void GaugeRuntime::Format(int32_t slot) {
  if (slot < 0) return;
  StringEntry& entry = strings_[static_cast<size_t>(slot)];
  if (!entry.compiled || machine_.Spent()) return;  // a string over the budget keeps its text
  const GaugeString::FormatResult result =
      entry.string.Format(machine_, entry.buffer.data(), entry.buffer.size());
  entry.length = result.length;
  if (entry.codes) entry.length = ReadTextCodes(entry.buffer.data(), entry.length);
  if (result.spent) {
    WarnSpent(entry.place);
  } else if (!result.ok) {
    GaugeDiagnostic error;
    if (entry.string.TakeRunError(error)) Report(error);
  }
}

std::optional<uint32_t> GaugeRuntime::ColorOf(const ScriptedColor& color) const {
  if (color.text.slot < 0) return std::nullopt;
  const StringEntry& entry = strings_[static_cast<size_t>(color.text.slot)];
  return ParseGaugeColor(std::string_view(entry.buffer.data(), entry.length));
}

void GaugeRuntime::EvaluateParameters() {
  for (const BoundParameter& parameter : parameters_) {
    const double value = RunScript(parameter.slot);
    if (drawParameters_ == nullptr) continue;
    switch (parameter.typeCode) {
      case 1:
        drawParameters_->SetBool(parameter.id, value != 0.0 && !std::isnan(value));
        break;
      case 3:
        drawParameters_->SetInteger(parameter.id, TruncateToInt32(value));
        break;
      default:
        drawParameters_->SetNumber(parameter.id, value);
        break;
    }
  }
}

bool GaugeRuntime::Shown(const GaugeElement& element) const {
  if (BlinkedOff(element)) return false;
  if (!element.visible || element.visible->slot < 0) return true;
  return results_[static_cast<size_t>(element.visible->slot)] != 0.0;
}

const GaugeElement* GaugeRuntime::ChosenCase(const GaugeSelect& select) const {
  const double value =
      select.value.slot >= 0 ? results_[static_cast<size_t>(select.value.slot)] : 0.0;
  for (const GaugeCase& option : select.cases) {
    if (option.value == value) return option.content.get();
  }
  return nullptr;
}

std::string_view GaugeRuntime::Shown(const GaugeText& text) const {
  if (text.string.slot < 0) return {};
  const StringEntry& entry = strings_[static_cast<size_t>(text.string.slot)];
  std::string_view shown(entry.buffer.data(), entry.length);
  if (text.length > 0)
    shown = shown.substr(0, Utf8PrefixBytes(shown, static_cast<size_t>(text.length)));
  return shown;
}

std::string_view GaugeRuntime::Tooltip(const GaugeArea& area) const {
  if (area.tooltip.slot < 0) return {};
  const StringEntry& entry = strings_[static_cast<size_t>(area.tooltip.slot)];
  std::string_view shown(entry.buffer.data(), entry.length);
  const size_t first = shown.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return shown.substr(first, shown.find_last_not_of(" \t\r\n") + 1 - first);
}

void GaugeRuntime::RunClicks(const GaugeArea& area, uint32_t kind) {
  mouseX_ = pointerX_ - area.left;
  mouseY_ = pointerY_ - area.top;
  event_ = ClickKindName(kind);
  for (const GaugeClick& click : area.clicks) {
    if ((click.kinds & kind) != 0) RunScript(click.script.slot);
  }
}

double GaugeRuntime::Driven::At(double seconds) const {
  if (duration <= 0.0 || seconds >= start + duration) return to;
  if (seconds <= start) return from;
  return from + (to - from) * (seconds - start) / duration;
}

void GaugeRuntime::Deliver(const GaugeEvent& event) {
  if (!event.local.empty()) {
    panel_.SetVariableById(panel_.VariableId(event.local), event.to);
    return;
  }
  if (event.drives) {
    // The line replaces what drove the variable before.
    Driven driven{event.variable, event.time, event.from, event.to, event.seconds};
    for (Driven& before : driven_) {
      if (SameAircraftVariable(before.variable, event.variable)) {
        before = driven;
        return;
      }
    }
    driven_.push_back(driven);
    return;
  }
  machine_.SetBudget(ScriptLimits::kUpdateSteps);  // an event's scripts, as an update's
  if (event.kind == PointerEvent::kLeave) {
    if (hovered_ != nullptr) RunClicks(*hovered_, kClickLeave);
    hovered_ = nullptr;
    held_ = nullptr;
    return;
  }
  pointerX_ = event.x;
  pointerY_ = event.y;
  const GaugeArea* area = AreaAt(event.x, event.y);
  if (area != hovered_) {
    if (hovered_ != nullptr) RunClicks(*hovered_, kClickLeave);
    hovered_ = area;
    held_ = nullptr;
  }
  if (area == nullptr) return;
  if (event.kind == PointerEvent::kLeft) {
    held_ = area;
    heldSince_ = seconds_;
    lastRepeat_ = updates_;
  } else if (event.kind == PointerEvent::kLeftRelease) {
    held_ = nullptr;
  }
  RunClicks(*area, ClickBit(event.kind));
  if (event.kind == PointerEvent::kMove && held_ == area) RunClicks(*area, kClickLeftDrag);
}

}  // namespace sim
