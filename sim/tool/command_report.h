// How the commands of velmara-sim report: one line naming the command and
// the problem on stderr, and the exit codes.
#pragma once

#include <string>

constexpr int kExitFailed = 1;  // the module, a file or a frame failed
constexpr int kExitUsage = 2;   // the command line is wrong

// "velmara-sim COMMAND: PROBLEM"; answers kExitFailed.
int ReportFailure(const char* command, const std::string& problem);
// The same, with a pointer to the command's --help; answers kExitUsage.
int ReportUsage(const char* command, const std::string& problem);
