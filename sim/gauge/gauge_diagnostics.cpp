#include "gauge/gauge_diagnostics.h"

namespace sim {

namespace {

// A gauge full of faults still gives a readable report.
constexpr size_t kMostDiagnostics = 1000;

}  // namespace

void GaugeDiagnostics::Add(SourcePlace place, bool error, std::string message) {
  if (all_.size() == kMostDiagnostics) {
    all_.push_back(GaugeDiagnostic{place, false, "too many problems; the rest are not reported"});
    return;
  }
  if (all_.size() > kMostDiagnostics) return;
  all_.push_back(GaugeDiagnostic{place, error, std::move(message)});
}

bool GaugeDiagnostics::HasError() const {
  for (const GaugeDiagnostic& diagnostic : all_) {
    if (diagnostic.error) return true;
  }
  return false;
}

std::string GaugeDiagnostics::Line(const GaugeDiagnostic& diagnostic) const {
  return file_ + ":" + std::to_string(diagnostic.place.line) + ":" +
         std::to_string(diagnostic.place.column) + ": " +
         (diagnostic.error ? "error: " : "warning: ") + diagnostic.message;
}

}  // namespace sim
