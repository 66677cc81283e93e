#include "tool/usage_text.h"

#include "tool/option_table.h"

namespace sim {

namespace {

// One option's help: its name in the first 28 columns, the text wrapped
// beside it to 80 columns.
std::string Wrapped(const std::string& left, const std::string& help) {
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

const char* Introduction(FrameCommand command) {
  switch (command) {
    case FrameCommand::kRender:
      return "usage: velmara-sim render [MODULE] OUTPUT.png [OPTIONS]\n"
             "Loads MODULE into the simulated host, places one scope element and writes a\n"
             "frame of it to OUTPUT.png.\n";
    case FrameCommand::kAnimate:
      return "usage: velmara-sim animate [MODULE] OUTPUT.gif [OPTIONS]\n"
             "Loads MODULE into the simulated host, places one scope element and writes its\n"
             "frames as an animated GIF that loops: the sweep turning, the traffic flying on\n"
             "and, with --tool, a measuring tool in use.\n";
    default:
      return "usage: velmara-sim traffic [OPTIONS]\n"
             "Lists the aircraft of a scenario at a time and zoom step: callsign, kind, range,\n"
             "bearing, altitude, altitude band, and whether the scope shows it. The callsigns\n"
             "are what --pick takes.\n";
  }
}

}  // namespace

std::string FrameUsage(FrameCommand command) {
  std::string usage = Introduction(command);
  if (command != FrameCommand::kTraffic) {
    usage +=
        "MODULE is velmara.so or velmara.dll; without it, the one beside velmara-sim.\n"
        "OUTPUT is replaced only when it is a picture of that type already; the file is\n"
        "written under a temporary name beside it and renamed when complete.\n"
        "A drawing parameter not given as an option comes from the gauge's CustomDraw\n"
        "element (--gauge; the sample gauge by default); --presets leaves them all to\n"
        "the module's presets.\n";
  }
  usage += "\noptions:\n";
  FrameRequest request;
  for (const OptionRow& row : OptionRows(request)) {
    if ((row.commands & CommandBit(command)) == 0) continue;
    usage += Wrapped(std::string("  ") + row.name + " " + row.value, row.help);
  }
  if (command != FrameCommand::kTraffic) {
    usage += Wrapped("  --presets",
                     "draw without a parameters object: the module's own presets, no gauge");
  }
  usage += "  --help                    this text\n";
  return usage;
}

}  // namespace sim
