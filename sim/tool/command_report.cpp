#include "tool/command_report.h"

#include <cstdio>

int ReportFailure(const char* command, const std::string& problem) {
  std::fprintf(stderr, "velmara-sim %s: %s\n", command, problem.c_str());
  return kExitFailed;
}

int ReportUsage(const char* command, const std::string& problem) {
  std::fprintf(stderr, "velmara-sim %s: %s\n(velmara-sim %s --help lists the options)\n", command,
               problem.c_str(), command);
  return kExitUsage;
}
