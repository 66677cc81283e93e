#include "gaugescript/gauge_diagnostic.h"

namespace sim {

std::string GaugeDiagnostic::Line() const {
  return where.file + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) +
         (error ? ": error: " : ": warning: ") + message;
}

}  // namespace sim
