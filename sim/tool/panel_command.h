// velmara-sim panel: runs an XML gauge without a window and writes it as
// the panel shows it, the last update as a PNG or every update as a GIF.
#pragma once

int PanelCommand(int argc, char** argv);
