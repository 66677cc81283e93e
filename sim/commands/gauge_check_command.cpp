#include "commands/gauge_check_command.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ascii_text.h"
#include "commands/command_report.h"
#include "commands/frame_command.h"
#include "gauge/gauge_checker.h"
#include "gauge/gauge_runtime.h"
#include "host/simulated_host.h"
#include "panel/gauge_locator.h"
#include "render/frame_canvas.h"
#include "session/tool_moves.h"

namespace sim {

namespace {

// What the module shows of itself on loading, on creating its element and
// on drawing one frame.
bool LearnModule(SimulatedHost& host, const std::string& path, ModuleFacts& facts,
                 std::string& error) {
  if (!host.Load(path, error)) return false;
  for (const PanelHost::ServiceCall& call : host.Panel().Calls()) {
    if (call.service == "RegisterCallback" && call.object != nullptr)
      facts.callbacks.push_back(call.name);
  }
  std::string ignored;
  for (const std::string& callback : facts.callbacks) {
    if (host.CreateElement(callback, ignored)) {
      for (const DeclaredParameter& parameter : host.Creation().Declared())
        facts.parameters.push_back(parameter);
      // A frame of the scope as render draws it: the module looks up its
      // variables.
      host.Panel().SetVariable(PanelVariableName::kZoomStep, 13.0);
      StartHostGdiplus();
      FrameCanvas canvas;
      if (canvas.Create(16, 16, ignored)) host.Draw(canvas.DeviceContext(), 16, 16, false);
      host.ReleaseElement();
      break;
    }
  }
  for (const PanelHost::ServiceCall& call : host.Panel().Calls()) {
    if (call.service != "NamedVariableId") continue;
    bool known = false;
    for (const std::string& name : facts.variables) known = known || name == call.name;
    if (!known) facts.variables.push_back(call.name);
  }
  return true;
}

// A gauge of the panel.cfg being checked, with its findings.
struct CheckedGauge {
  int line = 0;  // of the panel.cfg
  std::unique_ptr<GaugeDiagnostics> diagnostics;
  std::unique_ptr<GaugeRuntime> runtime;
};

void Remember(std::vector<std::string>& names, const std::vector<std::string>& more) {
  for (const std::string& name : more) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
}

// Checks the panel.cfg and every gauge of its windows, as one aircraft's:
// the findings in the order of the panel.cfg's lines, each gauge's after
// its line. The exit code.
int CheckPanelConfig(SimulatedHost& host, const ModuleFacts& facts, const std::string& panelPath,
                     const std::string& gaugesFolder) {
  GaugeDiagnostics findings(panelPath);
  PanelConfig config;
  std::vector<CheckedGauge> gauges;
  if (ReadPanelConfigFile(panelPath, config, findings)) {
    const size_t slash = panelPath.find_last_of("/\\");
    const std::vector<std::string> places = {
        slash == std::string::npos ? std::string(".") : panelPath.substr(0, slash + 1),
        gaugesFolder};
    for (const PanelWindow& window : config.windows) {
      for (const PanelGauge& line : window.gauges) {
        LocatedGauge found;
        std::string reason;
        if (!LocateGauge(line, places, found, reason)) {
          findings.Warning(SourcePosition{{}, line.line, 1}, reason);
          continue;
        }
        CheckedGauge gauge;
        gauge.line = line.line;
        gauge.diagnostics =
            std::make_unique<GaugeDiagnostics>(found.files->Where() + "/" + found.xml);
        gauge.runtime = std::make_unique<GaugeRuntime>(host.Panel(), *gauge.diagnostics);
        const GaugeSize size{line.width.value_or(0), line.height.value_or(line.width.value_or(0))};
        if (!gauge.runtime->Load(std::move(found.files), found.xml, size)) gauge.runtime.reset();
        gauges.push_back(std::move(gauge));
      }
    }
  }
  PanelLocals locals;
  for (const CheckedGauge& gauge : gauges) {
    if (gauge.runtime == nullptr) continue;
    Remember(locals.read, gauge.runtime->LocalsRead());
    Remember(locals.written, gauge.runtime->LocalsWritten());
  }
  for (CheckedGauge& gauge : gauges) {
    if (gauge.runtime != nullptr) CheckGauge(*gauge.runtime, facts, *gauge.diagnostics, &locals);
  }
  findings.SortByPlace();
  size_t errors = findings.ErrorCount();
  size_t all = findings.All().size();
  size_t next = 0;
  const auto& panelFindings = findings.All();
  for (const CheckedGauge& gauge : gauges) {
    for (; next < panelFindings.size() && panelFindings[next].where.line <= gauge.line; ++next)
      std::printf("%s\n", findings.Line(panelFindings[next]).c_str());
    gauge.diagnostics->Print(stdout);
    errors += gauge.diagnostics->ErrorCount();
    all += gauge.diagnostics->All().size();
  }
  for (; next < panelFindings.size(); ++next)
    std::printf("%s\n", findings.Line(panelFindings[next]).c_str());
  std::printf("%s: %zu gauge%s, %zu error%s, %zu warning%s\n", panelPath.c_str(), gauges.size(),
              gauges.size() == 1 ? "" : "s", errors, errors == 1 ? "" : "s", all - errors,
              all - errors == 1 ? "" : "s");
  return errors > 0 ? kExitFailed : 0;
}

}  // namespace

int GaugeCheckCommand(int argc, const char* const* argv) {
  CommandLine line;
  if (const std::optional<int> done = ReadCommandLine(Command::kGaugeCheck, argc, argv, line))
    return *done;
  const std::vector<std::string>& positional = line.positional;
  if (positional.empty())
    return ReportUsage("gauge-check", "missing the GAUGE.xml or PANEL.cfg to check");
  if (positional.size() > 2)
    return ReportUsage("gauge-check", "unexpected argument " + positional[2] +
                                          " (expected [MODULE] GAUGE.xml|PANEL.cfg)");
  std::string error;
  if (positional.size() == 2 &&
      !CheckModuleArgument(positional[0], "[MODULE] GAUGE.xml|PANEL.cfg", error))
    return ReportUsage("gauge-check", error);
  const bool panelConfig = EndsWithIgnoringCase(positional.back(), ".cfg");
  if (!panelConfig && !line.panel.gaugesFolder.empty())
    return ReportUsage("gauge-check", "--gauges is for a PANEL.cfg, not for one gauge");
  if (panelConfig && line.panel.gaugeSize.width > 0)
    return ReportUsage("gauge-check",
                       "--size is for one gauge; a PANEL.cfg gives each gauge its size");
  const std::string gaugePath = positional.back();
  const std::string modulePath = positional.size() == 2 ? positional[0] : ModuleBesideProgram();

  SimulatedHost host;
  ModuleFacts facts;
  if (!LearnModule(host, modulePath, facts, error)) return ReportFailure("gauge-check", error);
  if (panelConfig) {
    const int code = CheckPanelConfig(
        host, facts, gaugePath,
        line.panel.gaugesFolder.empty() ? SampleGaugesFolder() : line.panel.gaugesFolder);
    host.Unload();
    return code;
  }

  GaugeDiagnostics diagnostics(gaugePath);
  {
    GaugeRuntime runtime(host.Panel(), diagnostics);
    if (runtime.Load(gaugePath, line.panel.gaugeSize)) CheckGauge(runtime, facts, diagnostics);
  }
  diagnostics.Print(stdout);
  const size_t errors = diagnostics.ErrorCount();
  std::printf("%s: %zu error%s, %zu warning%s\n", gaugePath.c_str(), errors, errors == 1 ? "" : "s",
              diagnostics.All().size() - errors, diagnostics.All().size() - errors == 1 ? "" : "s");
  host.Unload();
  return errors > 0 ? kExitFailed : 0;
}

}  // namespace sim
