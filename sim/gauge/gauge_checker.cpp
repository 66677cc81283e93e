#include "gauge/gauge_checker.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace sim {

namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Lower(const std::string& text) {
  std::string lower;
  for (char c : text)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower;
}

// Edits (insertions, deletions, changes) from one name to the other,
// counted up to 3.
int Distance(const std::string& a, const std::string& b) {
  if (a.size() > b.size() + 3 || b.size() > a.size() + 3) return 3;
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return std::min(row[b.size()], 3);
}

void CheckScripts(GaugeRuntime& runtime, GaugeDiagnostics& diagnostics) {
  for (const GaugeRuntime::ScriptEntry& entry : runtime.Scripts()) {
    if (!entry.compiled) continue;
    ScriptDiagnostic finding;
    if (!entry.script.CheckStack(entry.expectedResults, finding))
      diagnostics.Error(SourcePlace{finding.where.line, finding.where.column}, finding.message);
  }
  for (const GaugeRuntime::StringEntry& entry : runtime.Strings()) {
    if (!entry.compiled) continue;
    std::vector<ScriptDiagnostic> findings;
    entry.string.CheckStacks(findings);
    for (const ScriptDiagnostic& finding : findings)
      diagnostics.Error(SourcePlace{finding.where.line, finding.where.column}, finding.message);
  }
}

void CheckLocals(const GaugeRuntime& runtime, const ModuleFacts& module,
                 GaugeDiagnostics& diagnostics) {
  std::vector<std::string> names = runtime.LocalsRead();
  for (const std::string& name : runtime.LocalsWritten())
    if (!Has(names, name)) names.push_back(name);
  for (const std::string& name : names) {
    if (Has(module.variables, name)) continue;
    const SourcePlace place = runtime.LocalPlace(name);
    const bool read = Has(runtime.LocalsRead(), name);
    const bool written = Has(runtime.LocalsWritten(), name);
    if (read && !written)
      diagnostics.Warning(place, "L:" + name +
                                     " is read but written by nobody, neither the gauge "
                                     "nor the module");
    if (written && !read)
      diagnostics.Warning(place, "L:" + name +
                                     " is written but read by nobody, neither the gauge "
                                     "nor the module");
    for (const std::string& known : module.variables) {
      if (Lower(known) == Lower(name) || Distance(known, name) <= 2) {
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
  const SourcePlace place = draw->place;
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
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (!text.empty() && *end == '\0' && value == side.side) continue;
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

}  // namespace

void CheckGauge(GaugeRuntime& runtime, const ModuleFacts& module, GaugeDiagnostics& diagnostics) {
  CheckScripts(runtime, diagnostics);
  CheckLocals(runtime, module, diagnostics);
  CheckCustomDraw(runtime, module, diagnostics);
  CheckScopeMacros(runtime, diagnostics);
  if (runtime.Model().mouse) CheckAreas(*runtime.Model().mouse, runtime.Model(), diagnostics);
  diagnostics.SortByPlace();
}

}  // namespace sim
