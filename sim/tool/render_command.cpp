#include "tool/render_command.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/simulated_host.h"
#include "render/frame_canvas.h"
#include "render/frame_settings.h"
#include "tool/render_traffic.h"
#include "tool/tool_options.h"

const char kRenderUsage[] =
    "       velmara-sim render MODULE OUTPUT.png [OPTIONS]\n"
    "  render  load MODULE, create one scope element and write a frame to OUTPUT.png\n"
    "          --zoom STEP            value of ZoomStep0 (default 13)\n"
    "          --size WIDTHxHEIGHT    element size in pixels (default 626x552)\n"
    "          --frames N             frames drawn before the one saved is done (default 1)\n"
    "          --brightness N  --thickness X  --bck-thickness X  --rings 0|1  --sweep 0|1\n"
    "          --label-position N  --range-font-size X  --label-font-size X\n"
    "                                 drawing parameters; one not given is not set\n"
    "          --scenario default|none|FILE  traffic of the built-in scenario (default),\n"
    "                                 none, or a JSON scenario file\n"
    "          --time SECONDS         how far the scenario has flown (default 0)\n"
    "          --fsai 0|1  --halvex 0|1\n"
    "                                 SourceFSAI and SourceHALVEX: simulator aircraft and\n"
    "                                 network players shown (default 1 each)\n"
    "          --tool own-point|aircraft|points|marker\n"
    "                                 work a measuring tool through, as at the gauge, the\n"
    "                                 scenario flying on between frames\n"
    "          --pick CALLSIGN        aircraft to pick (aircraft: two, marker: one)\n"
    "          --point X,Y            pointer in design units, 0-1252 x 0-1104\n"
    "                                 (own-point: one, points: two)\n"
    "          --seconds-per-frame X  simulated time between frames of a tool (default 0.5)\n";

namespace {

bool ParseNumber(const char* text, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && errno == 0;
}

bool ParseInteger(const char* text, int32_t& value) {
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || parsed < INT32_MIN || parsed > INT32_MAX)
    return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

bool ParseSize(const char* text, int32_t& width, int32_t& height) {
  const char* x = std::strchr(text, 'x');
  if (x == nullptr) return false;
  const std::string first(text, x);
  return ParseInteger(first.c_str(), width) && ParseInteger(x + 1, height) && width > 0 &&
         height > 0;
}

bool ParseOption(const std::string& name, const char* value, sim::FrameSettings& settings,
                 int32_t& frames, RenderTrafficOptions& traffic) {
  if (ParseRenderTrafficOption(name, value, traffic)) return true;
  double number = 0.0;
  int32_t integer = 0;
  if (name == "--zoom") return ParseNumber(value, settings.zoomStep);
  if (name == "--size") return ParseSize(value, settings.width, settings.height);
  if (name == "--frames") return ParseInteger(value, frames) && frames >= 1 && frames <= 10000;
  if (name == "--brightness" && ParseInteger(value, integer))
    return settings.brightness = integer, true;
  if (name == "--label-position" && ParseInteger(value, integer))
    return settings.labelPosition = integer, true;
  if (name == "--rings" && ParseInteger(value, integer))
    return settings.rangeRings = integer != 0, true;
  if (name == "--sweep" && ParseInteger(value, integer)) return settings.sweep = integer != 0, true;
  if (name == "--thickness" && ParseNumber(value, number)) return settings.thickness = number, true;
  if (name == "--bck-thickness" && ParseNumber(value, number))
    return settings.bckThickness = number, true;
  if (name == "--range-font-size" && ParseNumber(value, number))
    return settings.rangeFontSize = number, true;
  if (name == "--label-font-size" && ParseNumber(value, number))
    return settings.labelFontSize = number, true;
  return false;
}

}  // namespace

int RenderCommand(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage:\n%s", kRenderUsage);
    return 2;
  }
  const std::string modulePath = argv[0];
  const std::string outputPath = argv[1];
  sim::FrameSettings settings;
  int32_t frames = 1;
  RenderTrafficOptions trafficOptions;
  sim::ToolOptions toolOptions;
  for (int i = 2; i < argc; i += 2) {
    if (i + 1 >= argc || !(ParseOption(argv[i], argv[i + 1], settings, frames, trafficOptions) ||
                           sim::ParseToolOption(argv[i], argv[i + 1], toolOptions))) {
      std::fprintf(stderr, "velmara-sim render: bad option %s\nusage:\n%s", argv[i], kRenderUsage);
      return 2;
    }
  }

  std::string error;
  if (!sim::CheckToolOptions(toolOptions, error)) {
    std::fprintf(stderr, "velmara-sim render: %s\nusage:\n%s", error.c_str(), kRenderUsage);
    return 2;
  }

  sim::UseProjectFonts();
  sim::StartHostGdiplus();
  sim::FrameCanvas canvas;
  if (!canvas.Create(settings.width, settings.height, error)) {
    std::fprintf(stderr, "velmara-sim render: %s\n", error.c_str());
    return 1;
  }
  sim::SimulatedHost host;
  RenderTraffic traffic;
  if (!traffic.Attach(host, trafficOptions, error) || !host.Load(modulePath, error) ||
      !host.CreateElement(error)) {
    std::fprintf(stderr, "velmara-sim render: %s\n", error.c_str());
    return 1;
  }
  if (!sim::RunToolFrames(host, canvas, settings, frames, toolOptions, traffic.World(), stderr,
                          error)) {
    std::fprintf(stderr, "velmara-sim render: %s\n", error.c_str());
    return 1;
  }
  if (!canvas.SavePng(outputPath, error)) {
    std::fprintf(stderr, "velmara-sim render: %s\n", error.c_str());
    return 1;
  }
  host.Unload();
  std::printf("%s\n", outputPath.c_str());
  return 0;
}
