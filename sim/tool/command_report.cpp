#include "tool/command_report.h"

#include <cstdio>

#include "tool/usage_text.h"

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

std::optional<int> ReadRequest(FrameCommand command, const char* name, int argc,
                               const char* const* argv, FrameRequest& request) {
  request = DefaultFrameRequest(command);
  std::string error;
  if (!ParseFrameRequest(command, argc, argv, request, error)) return ReportUsage(name, error);
  if (request.help) {
    std::fputs(FrameUsage(command).c_str(), stdout);
    return 0;
  }
  return std::nullopt;
}

void PrintLine(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace sim
