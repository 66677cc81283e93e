#include "tool/gauge_parameters.h"

#include <cstdio>
#include <optional>
#include <type_traits>

#include "gauge/gauge_runtime.h"

namespace {

template <typename T, typename Read>
void Fill(std::optional<T>& setting, sim::HostDrawParameters& given, int32_t id, Read read) {
  using Stored = std::conditional_t<std::is_same_v<T, bool>, bool, T>;
  Stored value{};
  if (!setting && (given.*read)(id, &value)) setting = value;
}

}  // namespace

bool TakeGaugeParameters(sim::SimulatedHost& host, const std::string& gaugePath,
                         sim::FrameSettings& settings, std::string& error) {
  sim::GaugeDiagnostics diagnostics(gaugePath);
  sim::GaugeRuntime runtime(host.Panel(), diagnostics);
  const bool loaded = runtime.Load(gaugePath);
  sim::HostDrawParameters given;
  if (loaded && runtime.CustomDraw() != nullptr) {
    runtime.BindElement(host.Creation().Declared(), &given);
    runtime.PassParameters();
  }
  for (const sim::GaugeDiagnostic& diagnostic : diagnostics.All())
    std::fprintf(stderr, "%s\n", diagnostics.Line(diagnostic).c_str());
  if (!loaded) {
    error = gaugePath + ": cannot be read as a gauge";
    return false;
  }
  if (runtime.CustomDraw() == nullptr) {
    error = gaugePath + ": the gauge has no <CustomDraw> element to take parameters from";
    return false;
  }
  Fill(settings.brightness, given, 0, &sim::HostDrawParameters::ReadInteger);
  Fill(settings.thickness, given, 1, &sim::HostDrawParameters::ReadNumber);
  Fill(settings.bckThickness, given, 2, &sim::HostDrawParameters::ReadNumber);
  Fill(settings.rangeRings, given, 3, &sim::HostDrawParameters::ReadBool);
  Fill(settings.sweep, given, 4, &sim::HostDrawParameters::ReadBool);
  Fill(settings.labelPosition, given, 5, &sim::HostDrawParameters::ReadInteger);
  Fill(settings.rangeFontSize, given, 6, &sim::HostDrawParameters::ReadNumber);
  Fill(settings.labelFontSize, given, 7, &sim::HostDrawParameters::ReadNumber);
  return true;
}
