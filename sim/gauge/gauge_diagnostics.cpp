#include "gauge/gauge_diagnostics.h"

namespace sim {

namespace {

// A gauge full of faults still gives a readable report.
constexpr size_t kMostDiagnostics = 1000;

}  // namespace

void GaugeDiagnostics::Add(SourcePlace place, bool error, std::string message) {
  if (all_.size() > kMostDiagnostics) return;
  if (all_.size() == kMostDiagnostics) {
    error = false;
    message = "too many problems; the rest are not reported";
  }
  all_.push_back(GaugeDiagnostic{SourcePosition{file_, place.line, place.column}, "",
                                 std::move(message), error});
}

bool GaugeDiagnostics::HasError() const {
  for (const GaugeDiagnostic& diagnostic : all_) {
    if (diagnostic.error) return true;
  }
  return false;
}

}  // namespace sim
