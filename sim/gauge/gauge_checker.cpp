#include "gauge/gauge_checker.h"

#include <algorithm>

#include "base/message_text.h"
#include "base/number_text.h"
#include "gauge/gauge_painter.h"

namespace sim {

namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A finding of the stack check, as an error or a warning as it says.
void Add(const GaugeDiagnostic& finding, GaugeDiagnostics& diagnostics) {
  const SourcePosition place{{}, finding.where.line, finding.where.column};
  if (finding.error) {
    diagnostics.Error(place, finding.message);
  } else {
    diagnostics.Warning(place, finding.message);
  }
}

void CheckScripts(GaugeRuntime& runtime, GaugeDiagnostics& diagnostics) {
  StackChecks checks;  // each shape of script once, within one budget
  for (const GaugeRuntime::ScriptEntry& entry : runtime.Scripts()) {
    if (!entry.compiled) continue;
    GaugeDiagnostic finding;
    if (!checks.Check(entry.script, entry.expectedResults, finding)) Add(finding, diagnostics);
  }
  for (const GaugeRuntime::StringEntry& entry : runtime.Strings()) {
    if (!entry.compiled) continue;
    std::vector<GaugeDiagnostic> findings;
    entry.string.CheckStacks(findings, &checks);
    for (const GaugeDiagnostic& finding : findings) Add(finding, diagnostics);
  }
}

void CheckLocals(const GaugeRuntime& runtime, const ModuleFacts& module, const PanelLocals* panel,
                 GaugeDiagnostics& diagnostics) {
  // Of a gauge in a panel, the others' reads and writes count too.
  const char* others = panel != nullptr ? "neither a gauge of the panel nor the module"
                                        : "neither the gauge nor the module";
  std::vector<std::string> names = runtime.LocalsRead();
  for (const std::string& name : runtime.LocalsWritten())
    if (!Has(names, name)) names.push_back(name);
  for (const std::string& name : names) {
    if (Has(module.variables, name)) continue;
    const SourcePosition place = runtime.LocalPlace(name);
    const bool read = Has(runtime.LocalsRead(), name) || (panel && Has(panel->read, name));
    const bool written = Has(runtime.LocalsWritten(), name) || (panel && Has(panel->written, name));
    if (read && !written)
      diagnostics.Warning(place, "L:" + name + " is read but written by nobody, " + others);
    if (written && !read)
      diagnostics.Warning(place, "L:" + name + " is written but read by nobody, " + others);
    for (const std::string& known : module.variables) {
      if (Lowered(known) == Lowered(name) || WithinEdits(known, name, 2)) {
        diagnostics.Warning(
            place, "L:" + name + " is not a variable of the module; did you mean L:" + known + "?");
        break;
      }
    }
  }
}

void CheckCustomDraw(GaugeRuntime& runtime, const ModuleFacts& module,
                     GaugeDiagnostics& diagnostics) {
  const GaugeCustomDraw* draw = runtime.CustomDraw();
  if (draw == nullptr) return;
  const SourcePosition place = draw->place;
  if (!Has(module.callbacks, draw->callback)) {
    std::string registered;
    for (const std::string& name : module.callbacks)
      registered += (registered.empty() ? "" : ", ") + name;
    diagnostics.Error(place, "the module registers no callback " + draw->callback +
                                 " (it registers " + (registered.empty() ? "none" : registered) +
                                 ")");
    return;
  }
  runtime.BindElement(module.parameters, nullptr, true);
}

// The sample's scheme: the mouse scripts scale the pointer from the scope
// element to the design space by the ScopeWidth and ScopeHeight macros,
// which must then be the element's size.
void CheckScopeMacros(GaugeRuntime& runtime, GaugeDiagnostics& diagnostics) {
  const GaugeCustomDraw* draw = runtime.CustomDraw();
  if (draw == nullptr) return;
  const struct {
    const char* macro;
    int32_t side;
    const char* attribute;
  } kSides[] = {{"ScopeWidth", draw->width, "X"}, {"ScopeHeight", draw->height, "Y"}};
  for (const auto& side : kSides) {
    const auto found = runtime.Model().macros.find(side.macro);
    if (found == runtime.Model().macros.end()) continue;
    const std::string& text = found->second.text;
    double value = 0.0;
    if (ParseDecimal(text, value) && value == side.side) continue;
    const std::string size = std::to_string(side.side);
    diagnostics.Warning(found->second.place,
                        std::string("macro @") + side.macro + " is \"" + text +
                            "\", but the CustomDraw element at line " +
                            std::to_string(draw->place.line) + " has " + side.attribute + "=\"" +
                            size + "\": the mouse scripts scale the pointer by the macro");
  }
}

bool Covers(const GaugeArea& outer, const GaugeArea& inner) {
  return outer.left <= inner.left && outer.top <= inner.top &&
         outer.left + outer.width >= inner.left + inner.width &&
         outer.top + outer.height >= inner.top + inner.height;
}

void CheckAreas(const GaugeArea& parent, const GaugeModel& model, GaugeDiagnostics& diagnostics) {
  for (size_t i = 0; i < parent.areas.size(); ++i) {
    const GaugeArea& area = parent.areas[i];
    if (area.width <= 0.0 || area.height <= 0.0) {
      diagnostics.Warning(area.place, "the area is empty");
    } else if (area.left >= model.width || area.top >= model.height ||
               area.left + area.width <= 0.0 || area.top + area.height <= 0.0) {
      diagnostics.Warning(area.place, "the area is outside the gauge");
    } else if (area.left < 0.0 || area.top < 0.0 || area.left + area.width > model.width ||
               area.top + area.height > model.height) {
      diagnostics.Warning(area.place, "the area reaches outside the gauge");
    }
    for (size_t j = i + 1; j < parent.areas.size(); ++j) {
      if (Covers(parent.areas[j], area)) {
        diagnostics.Warning(area.place, "the area is hidden behind the later area at line " +
                                            std::to_string(parent.areas[j].place.line) +
                                            ": no event reaches it");
        break;
      }
    }
    CheckAreas(area, model, diagnostics);
  }
}

// The bitmaps as the panel loads them: one that is missing was reported
// when the gauge was read; one that is broken is reported here, at its
// element.
void CheckBitmaps(const GaugeRuntime& runtime, GaugeDiagnostics& diagnostics) {
  GaugePainter painter;
  std::string error;
  if (!painter.Prepare(runtime.Model(), diagnostics, error))
    diagnostics.Error(runtime.Model().root.place, error);
}

}  // namespace

void CheckGauge(GaugeRuntime& runtime, const ModuleFacts& module, GaugeDiagnostics& diagnostics,
                const PanelLocals* panel) {
  CheckScripts(runtime, diagnostics);
  CheckBitmaps(runtime, diagnostics);
  CheckLocals(runtime, module, panel, diagnostics);
  CheckCustomDraw(runtime, module, diagnostics);
  CheckScopeMacros(runtime, diagnostics);
  if (runtime.Model().mouse) CheckAreas(*runtime.Model().mouse, runtime.Model(), diagnostics);
  diagnostics.SortByPlace();
}

}  // namespace sim
