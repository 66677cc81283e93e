// The library's entries: the two exported records, the module's start-up and
// shut-down, and the library entry point.
#include <new>

#include "calling_convention.h"
#include "host/panel_services.h"
#include "module/module_records.h"
#include "module/module_state.h"
#include "module/panel_callback.h"
#include "module/properties.h"
#include "windows_api.h"

extern "C" {
ImportRecord ImportTable = {0x0F, nullptr, 0, nullptr};
ModuleLinkage Linkage = {0x13, &InitializeModule, &ShutdownModule, 0, 0, 0x0900, nullptr};
}

ModuleState moduleState;

void VELMARA_STDCALL InitializeModule() {
  if (moduleState.panelCallback != nullptr) return;
  moduleState.panelCallback = new (std::nothrow) ScopePanelCallback();
  if (moduleState.panelCallback != nullptr) {
    PanelServices::RegisterCallback(kCallbackName, moduleState.panelCallback);
  }
}

void VELMARA_STDCALL ShutdownModule() {
  if (moduleState.panelCallback != nullptr) {
    moduleState.panelCallback->Release();
    moduleState.panelCallback = nullptr;
  }
  PanelServices::RegisterCallback(kCallbackName, nullptr);
}

#if defined(_WIN32)
// Success for every notification, and nothing else.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
