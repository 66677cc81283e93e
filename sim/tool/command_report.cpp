#include "tool/command_report.h"

#include <cstdio>

namespace sim {

int ReportFailure(const char* command, const std::string& problem) {
  std::fprintf(stderr, "velmara-sim %s: %s\n", command, problem.c_str());
  return kExitFailed;
}

int ReportUsage(const char* command, const std::string& problem) {
  std::fprintf(stderr, "velmara-sim %s: %s\n(velmara-sim %s --help lists the options)\n", command,
               problem.c_str(), command);
  return kExitUsage;
}

void ReportWarning(const char* command, const std::string& text) {
  std::fprintf(stderr, "velmara-sim %s: warning: %s\n", command, text.c_str());
}

void PrintLine(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace sim
