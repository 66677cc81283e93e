#include "gaugescript/script_diagnostic.h"

namespace sim {

std::string ScriptDiagnostic::Format(const char* severity) const {
  return where.file + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) + ": " +
         severity + ": " + message;
}

}  // namespace sim
