// velmara-sim: loads a Velmara module into the simulated host, as the
// flight simulator would, and shows what the host sees of it.
#include <cstdio>
#include <cstring>
#include <string>

#include "tool/animate_command.h"
#include "tool/check_command.h"
#include "tool/command_report.h"
#include "tool/gauge_check_command.h"
#include "tool/panel_command.h"
#include "tool/render_command.h"

namespace {

struct Command {
  const char* name;
  const char* summary;
  int (*run)(int argc, char** argv);
};

constexpr Command kCommands[] = {
    {"check", "load a module and report its exports, registration, parameters and a frame",
     CheckCommand},
    {"render", "write one frame of the scope as a PNG picture", RenderCommand},
    {"animate", "write frames of the scope as an animated GIF", AnimateCommand},
    {"panel", "run an XML gauge with scripted mouse events into a PNG or GIF", PanelCommand},
    {"gauge-check", "check an XML gauge's scripts, variables, element and areas",
     GaugeCheckCommand},
};

void Usage(FILE* out) {
  std::fprintf(out,
               "usage: velmara-sim COMMAND [ARGUMENTS]\n"
               "The simulated flight-simulator host of the Velmara radar scope: loads the\n"
               "module (velmara.dll under Wine, or velmara.so) from a path and calls it only\n"
               "through its exported records and interfaces.\n\ncommands:\n");
  for (const Command& command : kCommands)
    std::fprintf(out, "  %-11s %s\n", command.name, command.summary);
  std::fprintf(out,
               "\n'velmara-sim COMMAND --help' describes a command and its options.\n"
               "examples:\n"
               "  velmara-sim check velmara.so\n"
               "  velmara-sim render velmara.so scope.png --zoom 14 --sweep 1\n"
               "  velmara-sim animate velmara.so scope.gif --tool marker --pick KLM1857\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage(stderr);
    return kExitUsage;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    Usage(stdout);
    return 0;
  }
  for (const Command& command : kCommands) {
    if (name == command.name) return command.run(argc - 2, argv + 2);
  }
  std::fprintf(stderr, "velmara-sim: unknown command %s (velmara-sim --help lists them)\n",
               name.c_str());
  return kExitUsage;
}
