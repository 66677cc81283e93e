#include "gauge/gauge_diagnostics.h"

#include <algorithm>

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

void GaugeDiagnostics::SortByPlace() {
  // The note that the rest were left out stays last.
  const auto end =
      all_.begin() + static_cast<std::ptrdiff_t>(std::min(all_.size(), kMostDiagnostics));
  std::stable_sort(all_.begin(), end, [](const GaugeDiagnostic& a, const GaugeDiagnostic& b) {
    return a.place.line != b.place.line ? a.place.line < b.place.line
                                        : a.place.column < b.place.column;
  });
}

std::string GaugeDiagnostics::Line(const GaugeDiagnostic& diagnostic) const {
  return file_ + ":" + std::to_string(diagnostic.place.line) + ":" +
         std::to_string(diagnostic.place.column) + ": " +
         (diagnostic.error ? "error: " : "warning: ") + diagnostic.message;
}

}  // namespace sim
