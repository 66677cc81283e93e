// Module-wide state of the host integration.
#pragma once

class ScopePanelCallback;

struct ModuleState {
  // The module's reference on its panel callback, null until
  // InitializeModule and again after ShutdownModule.
  ScopePanelCallback* panelCallback = nullptr;
};

extern ModuleState moduleState;
