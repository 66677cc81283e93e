#include "commands/command_table.h"

#include "commands/check_command.h"
#include "commands/frame_commands.h"
#include "commands/gauge_check_command.h"
#include "commands/panel_command.h"
#include "commands/traffic_command.h"

namespace sim {

const std::array<CommandRow, 6> kCommandRows = {{
    {Command::kCheck, "check",
     "load a module and report its exports, registration, parameters and a frame", 0,
     "usage: velmara-sim check MODULE\n"
     "Loads MODULE (velmara.dll, under Wine with velmara-sim.exe, or velmara.so) into\n"
     "the simulated host as the simulator would, and reports: the names it exports,\n"
     "its Linkage record, the callback registered under \"VELMARA\", the creation\n"
     "chain down to a scope element, the eight drawing parameters the element\n"
     "declares, one frame drawn, and the shut-down. Exits with 1 and one line naming\n"
     "the step when any of it fails.\n",
     0, CheckCommand},
    {Command::kRender, "render", "write one frame of the scope as a PNG picture", kForRender,
     "usage: velmara-sim render [MODULE] OUTPUT.png [OPTIONS]\n"
     "Loads MODULE into the simulated host, places one scope element and writes a\n"
     "frame of it to OUTPUT.png.\n",
     kNoteModuleBeside | kNotePictureOutput, RenderCommand},
    {Command::kAnimate, "animate", "write frames of the scope as an animated GIF", kForAnimate,
     "usage: velmara-sim animate [MODULE] OUTPUT.gif [OPTIONS]\n"
     "Loads MODULE into the simulated host, places one scope element and writes its\n"
     "frames as an animated GIF that loops: the sweep turning, the traffic flying on\n"
     "and, with --tool, a measuring tool in use.\n",
     kNoteModuleBeside | kNotePictureOutput, AnimateCommand},
    {Command::kTraffic, "traffic",
     "list a scenario's aircraft as the scope shows them (table, CSV, JSON)", kForTraffic,
     "usage: velmara-sim traffic [OPTIONS]\n"
     "Lists the aircraft of a scenario at a time and zoom step as the scope shows them:\n"
     "callsign, kind, range, bearing, the altitude its data block shows, the colour of\n"
     "its altitude band, and whether the scope shows it (not at or below 100 ft above\n"
     "the ground). Every aircraft is listed, a callsign given twice as often. The\n"
     "callsigns are what --pick takes; one that is blank or holds control characters\n"
     "is shown quoted, with escapes.\n",
     0, TrafficCommand},
    {Command::kPanel, "panel",
     "run an XML gauge or a whole panel.cfg in a window, or on scripted mouse events into a PNG "
     "or GIF",
     kForPanel | kForPanelFile | kForPanelGif | kForWindow,
     "usage: velmara-sim panel [MODULE] GAUGE.xml|PANEL.cfg [OUTPUT.png|OUTPUT.gif] [OPTIONS]\n"
     "Runs an XML gauge as the simulator's panel does: its scripts 18 times a\n"
     "simulated second, its custom-drawn element drawn by MODULE on every update,\n"
     "the rest by the host. Without OUTPUT it runs in a window, for the mouse and\n"
     "the keys below; with OUTPUT it runs without one, on scripted mouse events\n"
     "(--input), and writes the last update as a PNG, or every update (every K-th\n"
     "with --every) as an animated GIF. Faults of the gauge go to stderr as\n"
     "FILE:LINE:COLUMN: error|warning: MESSAGE. With an aircraft's PANEL.cfg it runs\n"
     "every gauge of the panel as one aircraft's and draws the window (--window) as\n"
     "the simulator composes it; mouse events are in the window's pixels.\n",
     kNoteModuleBeside, PanelCommand},
    {Command::kGaugeCheck, "gauge-check",
     "check an XML gauge's scripts, variables, element and areas, or a whole panel.cfg",
     kForGaugeCheck,
     "usage: velmara-sim gauge-check [MODULE] GAUGE.xml|PANEL.cfg [OPTIONS]\n"
     "Reads GAUGE.xml, compiles every script and string, and checks them against\n"
     "MODULE (velmara.so or velmara.dll; without it, the one beside velmara-sim):\n"
     "unknown words, unbalanced blocks, scripts that leave values on the stack or pop\n"
     "an empty one, local variables no one writes or no one reads, names close to the\n"
     "module's variables, the custom-drawn element's callback and parameters, bitmaps\n"
     "missing or broken, and mouse areas outside the gauge or hidden behind a later\n"
     "one. Each finding is a line FILE:LINE:COLUMN: error|warning: MESSAGE; exits\n"
     "with 1 when there is an error. A PANEL.cfg is checked with every gauge of it, as\n"
     "one aircraft's, the findings in the order of its lines.\n",
     0, GaugeCheckCommand},
}};

const CommandRow& RowOf(Command command) {
  for (const CommandRow& row : kCommandRows) {
    if (row.command == command) return row;
  }
  return kCommandRows[0];  // every Command has its row
}

const CommandRow* FindCommand(std::string_view name) {
  for (const CommandRow& row : kCommandRows) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

}  // namespace sim
