#include "tool/frame_request.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "network/network_client.h"

namespace {

constexpr int32_t kLargestSide = 16384;
constexpr double kDesignWidth = 1252.0;
constexpr double kDesignHeight = 1104.0;

std::string Quoted(const char* text) {
  return std::string("\"") + text + "\"";
}

// A finite number from `low` to `high`, the whole text and nothing else.
bool ParseReal(const char* text, double low, double high, double& value, std::string& problem) {
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text, &end);
  const bool whole =
      end != text && *end == '\0' && !std::isspace(static_cast<unsigned char>(*text));
  if (!whole || errno == ERANGE || !std::isfinite(parsed) || parsed < low || parsed > high) {
    char range[96];
    std::snprintf(range, sizeof range, "a number from %.10g to %.10g", low, high);
    problem = std::string("expected ") + range + ", got " + Quoted(text);
    return false;
  }
  value = parsed;
  return true;
}

bool ParseWhole(const char* text, int64_t low, int64_t high, int64_t& value, std::string& problem) {
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(text, &end, 10);
  const bool whole =
      end != text && *end == '\0' && !std::isspace(static_cast<unsigned char>(*text));
  if (!whole || errno == ERANGE || parsed < low || parsed > high) {
    problem = "expected a whole number from " + std::to_string(low) + " to " +
              std::to_string(high) + ", got " + Quoted(text);
    return false;
  }
  value = parsed;
  return true;
}

template <typename Integer>
bool ParseInteger(const char* text, int64_t low, int64_t high, Integer& value,
                  std::string& problem) {
  int64_t parsed = 0;
  if (!ParseWhole(text, low, high, parsed, problem)) return false;
  value = static_cast<Integer>(parsed);
  return true;
}

bool ParseSwitch(const char* text, bool& value, std::string& problem) {
  if (std::strcmp(text, "0") == 0 || std::strcmp(text, "1") == 0) {
    value = text[0] == '1';
    return true;
  }
  problem = "expected 0 or 1, got " + Quoted(text);
  return false;
}

// Two values around a separator, e.g. "626x552" or "300,400".
bool Split(const char* text, char separator, std::string& first, std::string& second) {
  const char* at = std::strchr(text, separator);
  if (at == nullptr) return false;
  first.assign(text, at);
  second.assign(at + 1);
  return true;
}

bool ParseSize(const char* text, sim::FrameSettings& settings, std::string& problem) {
  std::string width;
  std::string height;
  std::string ignored;
  if (Split(text, 'x', width, height) &&
      ParseInteger(width.c_str(), 1, kLargestSide, settings.width, ignored) &&
      ParseInteger(height.c_str(), 1, kLargestSide, settings.height, ignored)) {
    return true;
  }
  problem =
      "expected WIDTHxHEIGHT, each 1 to " + std::to_string(kLargestSide) + ", got " + Quoted(text);
  return false;
}

bool ParsePoint(const char* text, sim::ToolOptions& tool, std::string& problem) {
  std::string x;
  std::string y;
  std::string ignored;
  sim::DesignPoint point;
  if (Split(text, ',', x, y) && ParseReal(x.c_str(), 0.0, kDesignWidth, point.x, ignored) &&
      ParseReal(y.c_str(), 0.0, kDesignHeight, point.y, ignored)) {
    tool.points.push_back(point);
    return true;
  }
  problem = "expected X,Y in design units, 0 to 1252 and 0 to 1104, got " + Quoted(text);
  return false;
}

template <typename T>
bool Keep(const T& parsed, std::optional<T>& into) {
  into = parsed;
  return true;
}

using Apply = std::function<bool(const char*, FrameRequest&, std::string&)>;

constexpr unsigned kRender = 1;
constexpr unsigned kAnimate = 2;
constexpr unsigned kBoth = kRender | kAnimate;

struct Option {
  const char* name;
  const char* value;
  unsigned commands;
  const char* help;
  Apply apply;
};

const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"--scenario", "default|none|FILE", kBoth,
       "traffic of the built-in scenario (default), none, or a JSON scenario file",
       [](const char* text, FrameRequest& request, std::string& problem) {
         if (*text == '\0') return problem = "expected default, none or a file name", false;
         request.traffic.scenario = text;
         return true;
       }},
      {"--time", "SECONDS", kBoth, "how far the scenario has flown at the first frame (default 0)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         return ParseReal(text, 0.0, 1e7, request.traffic.time, problem);
       }},
      {"--zoom", "STEP", kBoth,
       "the panel variable ZoomStep0, 6 (1 NM) to 20 (500 NM); below 6 the scope is black "
       "(default 13, 20 NM)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         return ParseReal(text, -1000.0, 1000.0, request.settings.zoomStep, problem);
       }},
      {"--size", "WIDTHxHEIGHT", kBoth,
       "element size in pixels (default 626x552); an animation at most 4096x4096",
       [](const char* text, FrameRequest& request, std::string& problem) {
         return ParseSize(text, request.settings, problem);
       }},
      {"--frames", "N", kRender,
       "frames drawn; the last is saved (default 1; with a tool, at least as many as it takes)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         return ParseInteger(text, 1, 10000, request.frames, problem);
       }},
      {"--frames", "N", kAnimate, "frames of the animation, 1 to 1000 (default 90)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         return ParseInteger(text, 1, 1000, request.frames, problem);
       }},
      {"--delay", "MS", kAnimate, "how long each frame shows, 20 to 10000 ms (default 50)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         return ParseInteger(text, 20, 10000, request.delayMilliseconds, problem);
       }},
      {"--seconds-per-frame", "X", kBoth,
       "simulated time between frames, 0 to 3600 (default 0.5); in render only with a tool",
       [](const char* text, FrameRequest& request, std::string& problem) {
         return ParseReal(text, 0.0, 3600.0, request.secondsPerFrame, problem);
       }},
      {"--fsai", "0|1", kBoth, "panel variable SourceFSAI: simulator aircraft shown (default 1)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         return ParseReal(text, -1000.0, 1000.0, request.traffic.sourceFsai, problem);
       }},
      {"--halvex", "0|1", kBoth, "panel variable SourceHALVEX: network players shown (default 1)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         return ParseReal(text, -1000.0, 1000.0, request.traffic.sourceHalvex, problem);
       }},
      {"--brightness", "N", kBoth, "drawing parameter Brightness (integer; draws nothing)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         int32_t value = 0;
         return ParseInteger(text, INT32_MIN, INT32_MAX, value, problem) &&
                Keep(value, request.settings.brightness);
       }},
      {"--thickness", "X", kBoth, "drawing parameter Thickness: pen of the aircraft (preset 2)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         double value = 0.0;
         return ParseReal(text, 0.0, 100.0, value, problem) &&
                Keep(value, request.settings.thickness);
       }},
      {"--bck-thickness", "X", kBoth,
       "drawing parameter BckThickness: pen of rings, spokes and sweep (preset 2)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         double value = 0.0;
         return ParseReal(text, 0.0, 100.0, value, problem) &&
                Keep(value, request.settings.bckThickness);
       }},
      {"--rings", "0|1", kBoth, "drawing parameter RangeRings: rings and spokes (preset 1)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         bool value = false;
         return ParseSwitch(text, value, problem) && Keep(value, request.settings.rangeRings);
       }},
      {"--sweep", "0|1", kBoth,
       "drawing parameter Sweep: the turning sweep line (preset 0; animate: 1)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         bool value = false;
         return ParseSwitch(text, value, problem) && Keep(value, request.settings.sweep);
       }},
      {"--label-position", "N", kBoth,
       "drawing parameter LabelPosition: 0 above, 1 below, 2 left, 3 right, 4 spread (preset 1)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         int32_t value = 0;
         return ParseInteger(text, INT32_MIN, INT32_MAX, value, problem) &&
                Keep(value, request.settings.labelPosition);
       }},
      {"--range-font-size", "X", kBoth, "drawing parameter RangeFontSize, points (preset 10)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         double value = 0.0;
         return ParseReal(text, 0.0, 1000.0, value, problem) &&
                Keep(value, request.settings.rangeFontSize);
       }},
      {"--label-font-size", "X", kBoth, "drawing parameter LabelFontSize, points (preset 6)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         double value = 0.0;
         return ParseReal(text, 0.0, 1000.0, value, problem) &&
                Keep(value, request.settings.labelFontSize);
       }},
      {"--gauge", "FILE.xml", kBoth,
       "the gauge whose CustomDraw element gives every drawing parameter not set by an option "
       "(default: the sample gauge, gauge/Velmara/Scope.xml)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         if (*text == '\0') return problem = "expected a gauge file", false;
         request.gaugePath = text;
         return true;
       }},
      {"--tool", "NAME", kBoth,
       "work a measuring tool through as at the gauge: own-point (1 --point), aircraft "
       "(2 --pick), points (2 --point), marker (1 --pick)",
       [](const char* text, FrameRequest& request, std::string& problem) {
         if (sim::FindToolByName(text, request.tool.tool)) return true;
         problem = std::string("expected one of ") + sim::ToolNames() + ", got " + Quoted(text);
         return false;
       }},
      {"--pick", "CALLSIGN", kBoth, "an aircraft for the tool to pick",
       [](const char* text, FrameRequest& request, std::string& problem) {
         if (*text == '\0') return problem = "expected a callsign", false;
         request.tool.picks.push_back(text);
         return true;
       }},
      {"--point", "X,Y", kBoth, "a pointer position for the tool, design units 0-1252 x 0-1104",
       [](const char* text, FrameRequest& request, std::string& problem) {
         return ParsePoint(text, request.tool, problem);
       }},
  };
  return options;
}

// One option's help: its name in the first 28 columns, the text wrapped
// beside it to 80 columns.
std::string Wrapped(std::string left, const std::string& help) {
  constexpr size_t kIndent = 28;
  constexpr size_t kWidth = 80;
  std::string out;
  std::string line = left.size() < kIndent ? left + std::string(kIndent - left.size(), ' ')
                                           : left + "\n" + std::string(kIndent, ' ');
  size_t lineStart = line.size() - kIndent;
  size_t at = 0;
  while (at < help.size()) {
    size_t end = help.find(' ', at);
    if (end == std::string::npos) end = help.size();
    const std::string word = help.substr(at, end - at);
    if (line.size() - lineStart > kIndent && line.size() - lineStart + 1 + word.size() > kWidth) {
      out += line + "\n";
      line = std::string(kIndent, ' ');
      lineStart = 0;
    } else if (line.size() - lineStart > kIndent) {
      line += ' ';
    }
    line += word;
    at = end + 1;
  }
  return out + line + "\n";
}

unsigned Bit(FrameCommand command) {
  return command == FrameCommand::kRender ? kRender : kAnimate;
}

const Option* Find(FrameCommand command, const std::string& name) {
  for (const Option& option : Options()) {
    if ((option.commands & Bit(command)) != 0 && name == option.name) return &option;
  }
  return nullptr;
}

}  // namespace

FrameRequest DefaultFrameRequest(FrameCommand command) {
  FrameRequest request;
  if (command == FrameCommand::kAnimate) {
    request.frames = 90;
    request.settings.sweep = true;
  }
  return request;
}

bool ParseFrameRequest(FrameCommand command, int argc, char** argv, FrameRequest& request,
                       std::string& error) {
  std::vector<std::string> positional;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      request.help = true;
      return true;
    }
    if (argument.empty() || argument[0] != '-') {
      positional.push_back(argument);
      continue;
    }
    if (argument == "--presets") {
      request.presets = true;
      continue;
    }
    const Option* option = Find(command, argument);
    if (option == nullptr) {
      error = "unknown option " + argument;
      return false;
    }
    if (i + 1 >= argc) {
      error = argument + ": needs a value (" + option->value + ")";
      return false;
    }
    std::string problem;
    if (!option->apply(argv[++i], request, problem)) {
      error = argument + ": " + problem;
      return false;
    }
  }
  const char* output = command == FrameCommand::kRender ? "OUTPUT.png" : "OUTPUT.gif";
  if (positional.empty()) {
    error = std::string("missing the ") + output + " to write";
    return false;
  }
  if (positional.size() > 2) {
    error = "unexpected argument " + positional[2] + " (expected [MODULE] " + output + ")";
    return false;
  }
  // An animation keeps two frames of pixels besides the canvas.
  constexpr int32_t kLargestAnimationSide = 4096;
  if (command == FrameCommand::kAnimate && (request.settings.width > kLargestAnimationSide ||
                                            request.settings.height > kLargestAnimationSide)) {
    error = "--size: an animation is at most " + std::to_string(kLargestAnimationSide) + "x" +
            std::to_string(kLargestAnimationSide) + ", got " +
            std::to_string(request.settings.width) + "x" + std::to_string(request.settings.height);
    return false;
  }
  request.modulePath = positional.size() == 2 ? positional[0] : ModuleBesideProgram();
  request.outputPath = positional.back();
  return sim::CheckToolOptions(request.tool, error);
}

std::string FrameUsage(FrameCommand command) {
  std::string usage;
  if (command == FrameCommand::kRender) {
    usage =
        "usage: velmara-sim render [MODULE] OUTPUT.png [OPTIONS]\n"
        "Loads MODULE into the simulated host, places one scope element and writes a\n"
        "frame of it to OUTPUT.png.\n";
  } else {
    usage =
        "usage: velmara-sim animate [MODULE] OUTPUT.gif [OPTIONS]\n"
        "Loads MODULE into the simulated host, places one scope element and writes its\n"
        "frames as an animated GIF that loops: the sweep turning, the traffic flying on\n"
        "and, with --tool, a measuring tool in use.\n";
  }
  usage +=
      "MODULE is velmara.so or velmara.dll; without it, the one beside velmara-sim.\n"
      "\noptions:\n";
  for (const Option& option : Options()) {
    if ((option.commands & Bit(command)) == 0) continue;
    usage += Wrapped(std::string("  ") + option.name + " " + option.value, option.help);
  }
  usage += Wrapped("  --presets",
                   "draw without a parameters object: the module's own presets, no gauge");
  usage += "  --help                    this text\n";
  return usage;
}

std::string ModuleBesideProgram() {
  // The network client's path names the program's folder.
  std::string path = sim::NetworkClient::BesideProgram();
  const size_t slash = path.find_last_of("/\\");
  path.erase(slash == std::string::npos ? 0 : slash + 1);
#if defined(_WIN32)
  return path + "velmara.dll";
#else
  return path + "velmara.so";
#endif
}
