#include "session/panel_trace.h"

#include <cmath>

namespace sim {

namespace {

// A value of the trace. Non-finite values print alike on every C library.
const char* TraceNumber(double value, char (&text)[32]) {
  if (std::isnan(value))
    std::snprintf(text, sizeof text, "nan");
  else if (std::isinf(value))
    std::snprintf(text, sizeof text, "%s", value > 0 ? "inf" : "-inf");
  else
    std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

void TraceChange(std::FILE* out, double seconds, bool byModule, const std::string& name,
                 double value) {
  char text[32];
  std::fprintf(out, "%.3f %s L:%s %s\n", seconds, byModule ? "module" : "gauge", name.c_str(),
               TraceNumber(value, text));
}

void TraceEvent(std::FILE* out, double seconds, std::string_view name, double value) {
  char text[32];
  std::fprintf(out, "%.3f gauge %.*s %s\n", seconds, static_cast<int>(name.size()), name.data(),
               TraceNumber(value, text));
}

}  // namespace sim
