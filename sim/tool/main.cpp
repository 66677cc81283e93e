// velmara-sim: loads a Velmara module into the simulated host and shows what
// the host sees of it.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/element_objects.h"
#include "host/loaded_module.h"
#include "host/module_objects.h"
#include "host/panel_host.h"
#include "tool/render_command.h"

namespace {

const char* TypeName(int32_t typeCode) {
  switch (typeCode) {
    case 1:
      return "boolean";
    case 2:
      return "number";
    case 3:
      return "integer";
    default:
      return "unknown";
  }
}

int Check(const std::string& path) {
  sim::PanelHost host;
  sim::LoadedModule module;
  std::string error;
  if (!module.Load(path, host, error)) {
    std::fprintf(stderr, "velmara-sim: %s\n", error.c_str());
    return 1;
  }
  std::printf("loaded %s\n", path.c_str());
  std::printf("  Linkage: module id 0x%02X, version 0x%04X\n", module.Linkage()->moduleId,
              module.Linkage()->version);

  sim::PanelCallbackHandle panel(host.Registered("VELMARA"));
  if (!panel) {
    std::fprintf(stderr, "velmara-sim: the module registered no callback under \"VELMARA\"\n");
    return 1;
  }
  std::printf("  registered \"VELMARA\" (AnswerOne %u)\n", panel.AnswerOne());

  sim::AircraftCallbackHandle aircraft = panel.CreateAircraftCallback();
  sim::GaugeCallbackHandle gauge =
      aircraft ? aircraft.CreateGaugeCallback() : sim::GaugeCallbackHandle();
  if (!aircraft || !gauge) {
    std::fprintf(stderr, "velmara-sim: the creation chain stopped before the gauge callback\n");
    return 1;
  }
  sim::HostCreationParameters creation;
  sim::DrawableHandle drawable = gauge.CreateDrawable(0, &creation);
  if (!drawable) {
    std::fprintf(stderr, "velmara-sim: CreateDrawable answered no element\n");
    return 1;
  }
  std::printf(
      "  creation chain: panel callback -> aircraft callback -> gauge callback -> drawable\n");
  std::printf("  declared parameters:\n");
  for (const sim::DeclaredParameter& parameter : creation.Declared()) {
    std::printf("    %d  %-14s type %d (%s)\n", parameter.id, parameter.name.c_str(),
                parameter.typeCode, TypeName(parameter.typeCode));
  }
  drawable.Release();
  gauge.Release();
  aircraft.Release();
  module.Unload();
  std::printf("  shut down: \"VELMARA\" %s\n",
              host.Registered("VELMARA") == nullptr ? "unregistered" : "still registered");
  return 0;
}

void Usage(FILE* out) {
  std::fprintf(out,
               "usage: velmara-sim check MODULE\n"
               "  check   load MODULE (velmara.so or velmara.dll) into the simulated host and\n"
               "          report its registration, creation chain and parameters\n"
               "%s",
               kRenderUsage);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    Usage(stdout);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "check") == 0) return Check(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "render") == 0) return RenderCommand(argc - 2, argv + 2);
  Usage(stderr);
  return 2;
}
