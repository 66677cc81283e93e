// The panel system running one XML gauge: its scripts compiled once against
// the host's variables, updated 18 times a simulated second, mouse events
// delivered to the area the pointer is over, and the custom-drawn element's
// parameters handed to the module on every update.
//
//   sim::GaugeRuntime gauge(host.Panel(), diagnostics);
//   gauge.Load("Scope.xml");                     // read and compile
//   gauge.BindElement(host.Creation().Declared(), &host.Parameters());
//   gauge.Deliver(event);                        // any number, between updates
//   gauge.Update();                              // scripts, strings, parameters
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gauge/aircraft_variables.h"
#include "gauge/gauge_diagnostics.h"
#include "gauge/gauge_events.h"
#include "gauge/gauge_model.h"
#include "gaugescript/gauge_script.h"
#include "gaugescript/gauge_string.h"
#include "host/element_objects.h"
#include "host/module_objects.h"
#include "host/panel_host.h"
#include "world/traffic_model.h"

namespace sim {

// The simulator's gauge rate: updates per simulated second.
constexpr double kGaugeUpdatesPerSecond = 18.0;

class GaugeRuntime : private ScriptEnvironment {
 public:
  GaugeRuntime(PanelHost& panel, GaugeDiagnostics& diagnostics);
  ~GaugeRuntime();
  GaugeRuntime(const GaugeRuntime&) = delete;
  GaugeRuntime& operator=(const GaugeRuntime&) = delete;

  // Reads the gauge and compiles its scripts and strings; every fault goes
  // to the diagnostics. False when there is no gauge to run; a script that
  // does not compile is left out and the rest runs.
  // `panelSize` sizes a gauge that has neither <Size> nor a background.
  bool Load(const std::string& path, GaugeSize panelSize = GaugeSize());
  bool LoadText(const std::string& text, const std::string& folder,
                GaugeSize panelSize = GaugeSize());
  // The gauge `xml` of a folder or an archive, its bitmaps read from there.
  bool Load(std::shared_ptr<const GaugeFiles> files, const std::string& xml,
            GaugeSize panelSize = GaugeSize());

  const GaugeModel& Model() const { return model_; }
  // The one custom-drawn element the host creates; null when there is none.
  const GaugeCustomDraw* CustomDraw() const { return customDraw_; }
  // Its position in the gauge.
  double CustomDrawX() const { return customDrawX_; }
  double CustomDrawY() const { return customDrawY_; }

  // Matches the element's parameters with what the module declared: each
  // one's id and type; an undeclared one is a warning (an error when
  // `strict`) and is not passed. `parameters` receives the values on every
  // update (null: none are passed).
  void BindElement(const std::vector<DeclaredParameter>& declared, HostDrawParameters* parameters,
                   bool strict = false);

  // The gauge callback that the module made for the element of the panel
  // callback `name`: the gauge's (C:name:keyword) variables read and write
  // its properties from now on, as the simulator's panel does.
  void BindGaugeCallback(const std::string& name, GaugeCallbackHandle gauge);

  // Evaluates the element's parameters and passes them, as every update
  // does; for hosts that draw the element without running the gauge.
  void PassParameters() { EvaluateParameters(); }

  // The user's aircraft for (A:…) reads; null reads 0. Its systems start
  // from the aircraft's state (see AircraftSystems::Start).
  void SetAircraft(const TrafficModel* model);
  // What key events have made of the aircraft's systems.
  const AircraftSystems& Systems() const { return *systems_; }
  // The systems of one aircraft whose every gauge this is one of, from now
  // on: a key event of any of them is seen by all. Before SetAircraft.
  void ShareSystems(AircraftSystems& systems) { systems_ = &systems; }

  // Told of every key event a script or a click sends, with the event's
  // name (upper case as listed, or as written for one the runtime does not
  // know) and its value (0 when the stack held none).
  using EventListener = void (*)(void* context, std::string_view name, double value);
  void SetEventListener(EventListener listener, void* context) {
    eventListener_ = listener;
    eventContext_ = context;
  }

  // One panel update, in three steps: Tick moves the clock on by one update;
  // Deliver hands each event due by then to the area under the pointer;
  // Update repeats a held click, runs the update scripts and evaluates every
  // visible element's scripts, strings and parameters.
  void Tick();
  void Deliver(const GaugeEvent& event);
  void Update();
  double Seconds() const { return seconds_; }
  int64_t Updates() const { return updates_; }

  // What the last update gave, for drawing.
  // Whether the element was visible at the last update.
  bool Shown(const GaugeElement& element) const;
  // The case of a select drawn at the last update; null for none.
  const GaugeElement* ChosenCase(const GaugeSelect& select) const;
  // The formatted text of a text part at the last update.
  std::string_view Shown(const GaugeText& text) const;
  // An area's tooltip as the last update formatted it, without the spaces
  // around it; empty for none.
  std::string_view Tooltip(const GaugeArea& area) const;
  // The area that takes the pointer at gauge pixel x, y now: as the model's
  // AreaAt, past the areas whose <Visible> was false at the last update.
  const GaugeArea* AreaAt(double x, double y) const;
  // The mouse areas that take events now, each before the areas in it and
  // the later of two siblings after the earlier: in the order AreaAt sees
  // them from below.
  std::vector<const GaugeArea*> ShownAreas() const;
  // Where an element's <Rotate> and <Shift> have moved its images by the
  // last update: the direction its needle points, in degrees clockwise from
  // up, and its shift in gauge pixels.
  struct Pose {
    double degrees = 0.0;
    double shiftX = 0.0;
    double shiftY = 0.0;
  };
  Pose PoseOf(const GaugeElement& element) const;
  // A colour given as a string with scripts, as the last update formatted
  // it; none when that reads as no colour.
  std::optional<uint32_t> ColorOf(const ScriptedColor& color) const;

  // Every script and string, for the gauge checker: its place and whether it compiled.
  struct ScriptEntry {
    GaugeScript script;
    SourcePosition place;
    bool compiled = false;
    int expectedResults = 1;  // 0 for scripts run for their effects
  };
  const std::vector<ScriptEntry>& Scripts() const { return scripts_; }
  struct StringEntry {
    GaugeString string;
    SourcePosition place;
    bool compiled = false;
    std::vector<char> buffer;
    size_t length = 0;
    bool codes = false;  // of a <FormattedText>: its codes are read after formatting
  };
  const std::vector<StringEntry>& Strings() const { return strings_; }

  // Local variables the gauge's scripts read and write, by name.
  const std::vector<std::string>& LocalsRead() const { return localsRead_; }
  const std::vector<std::string>& LocalsWritten() const { return localsWritten_; }
  // Where the gauge first names a local variable.
  SourcePosition LocalPlace(const std::string& name) const;

  // Every variable the gauge's scripts name (local, aircraft, simulator,
  // gauge, key event, a callback's property), once for each name and unit,
  // in the order the gauge first names them: what a watch of the gauge
  // lists. Mouse variables and names that read 0 are left out.
  struct VariableUse {
    std::string name;  // "L:Count", "A:AIRSPEED INDICATED", "K:TOGGLE_NAV_LIGHTS"
    std::string unit;  // as the gauge names it; empty for none
    char kind = 'L';
    bool text = false;  // read as a text
    int handle = -1;
  };
  const std::vector<VariableUse>& VariableUses() const { return uses_; }
  // Its value now, in its unit (a key event, which is sent and not read: 0).
  double ValueOf(const VariableUse& use);
  // Its text now, of a use read as a text.
  std::string TextOf(const VariableUse& use);

 private:
  // ScriptEnvironment
  int BindVariable(char kind, std::string_view name, std::string_view unit, bool write,
                   const SourcePosition& where, std::string& why) override;
  double Read(int handle) override;
  void Write(int handle, double value) override;
  std::string_view NativeUnit(int handle) override;
  bool IsText(int handle) override;
  std::string_view ReadText(int handle) override;

  enum class Source {
    kLocal,
    kMouseX,
    kMouseY,
    kMouseEvent,
    kSimulator,
    kAircraft,
    kGauge,
    kEvent,
    kCallback,  // a property of a registered callback: C:CALLBACK:keyword
    kZero
  };
  struct Binding {
    Source source = Source::kZero;
    // local: the panel's id; simulator: its row; gauge: its number - 1;
    // event: its row, -1 for one not known
    int32_t index = 0;
    AircraftVariableRef aircraft;
    std::string name;      // as the trace and the warnings name it
    SourcePosition place;  // where the reference stands
    bool warned = false;   // of a value that is not finite
    bool text = false;     // a variable not there, read in `string`: an empty text
    // callback: the callback's row in callbacks_, and the property's id in index
    int32_t callback = -1;
    std::string read;  // the text last read of a callback, held for the script
    std::string unit;  // as the reference names it
  };
  // A registered callback whose properties the gauge reads, and the gauge
  // callback (of the element the gauge draws) that answers them; null until
  // the element is made.
  struct CallbackUse {
    std::string name;
    GaugeCallbackHandle gauge;
  };
  int BindCallback(std::string_view name, bool write, Binding& binding);
  int BindAircraft(std::string_view name, bool write, Binding& binding, std::string& why);
  int BindEvent(std::string_view name, bool write, Binding& binding, std::string& why);
  int BindGauge(std::string_view name, Binding& binding, std::string& why);
  void WarnUnknown(char kind, std::string_view name, const SourcePosition& where,
                   const std::string& reason);
  int Bound(Binding binding);
  AircraftView UserView() const;
  void WarnNotFinite(Binding& binding, double value);

  void Compile();
  void CompileElement(GaugeElement& element, double x, double y);
  int32_t AddScript(ScriptText& text, int expectedResults);
  int32_t AddString(ScriptText& text);
  void Report(const GaugeDiagnostic& diagnostic);
  // The update's budget of words (ScriptLimits::kUpdateSteps) spent in the
  // script or string at `place`: said once for the gauge.
  void WarnSpent(SourcePosition place);
  double RunScript(int32_t slot);
  void Evaluate(const GaugeElement& element);
  bool BlinkedOff(const GaugeElement& element) const;
  void Move(const GaugeElement& element);
  void Format(int32_t slot);  // a string, into its buffer
  void EvaluateParameters();
  void RunClicks(const GaugeArea& area, uint32_t kind);
  void RepeatHeldClick();
  void Remember(std::vector<std::string>& names, std::string_view name);
  bool TakesEvents(const GaugeArea& area) const;

  PanelHost& panel_;
  GaugeDiagnostics& diagnostics_;
  GaugeModel model_;
  ScriptMachine machine_;
  bool warnedSpent_ = false;
  std::vector<ScriptEntry> scripts_;
  std::vector<StringEntry> strings_;
  std::vector<double> results_;  // by script slot
  struct Motion {
    Pose shown;
    bool started = false;
    double seconds = 0.0;  // of the update that last moved it
  };
  std::vector<Motion> motions_;    // by the element's motion slot
  std::vector<Binding> bindings_;  // by handle
  std::vector<VariableUse> uses_;
  std::set<std::string> usesSeen_;  // of uses_, by name and unit
  std::vector<std::string> localsRead_;
  std::vector<std::string> localsWritten_;
  std::vector<std::pair<std::string, SourcePosition>> localPlaces_;
  std::vector<std::string> unknownWarned_;

  const GaugeCustomDraw* customDraw_ = nullptr;
  double customDrawX_ = 0.0;
  double customDrawY_ = 0.0;
  struct BoundParameter {
    int32_t slot = -1;  // its script
    int32_t id = -1;    // the module's id
    int32_t typeCode = 0;
  };
  std::vector<BoundParameter> parameters_;
  HostDrawParameters* drawParameters_ = nullptr;

  const TrafficModel* traffic_ = nullptr;
  AircraftSystems ownSystems_;
  AircraftSystems* systems_ = &ownSystems_;
  std::array<double, 9> gaugeVariables_{};  // G:Var1 to G:Var9
  EventListener eventListener_ = nullptr;
  void* eventContext_ = nullptr;
  double seconds_ = 0.0;
  int64_t updates_ = 0;
  std::vector<uint64_t> updateRuns_;   // by update script: how often it has run
  std::vector<int32_t> tooltips_;      // the areas' tooltips, formatted on every update
  std::vector<int32_t> areaVisibles_;  // the areas' <Visible>, run on every update
  bool areasEvaluated_ = false;
  std::vector<CallbackUse> callbacks_;
  // Aircraft variables an events file drives, each from its start.
  struct Driven {
    AircraftVariableRef variable;
    double start = 0.0;
    double from = 0.0;
    double to = 0.0;
    double duration = 0.0;
    double At(double seconds) const;
  };
  std::vector<Driven> driven_;
  double firstUpdate_ = -1.0;  // the time of the first update, once there was one

  // The pointer and the event being delivered.
  double mouseX_ = 0.0;  // relative to the area the event goes to
  double mouseY_ = 0.0;
  const char* event_ = "";
  const GaugeArea* hovered_ = nullptr;
  const GaugeArea* held_ = nullptr;  // left button down in it
  double heldSince_ = 0.0;
  double pointerX_ = 0.0;
  double pointerY_ = 0.0;
  int64_t lastRepeat_ = 0;
};

}  // namespace sim
