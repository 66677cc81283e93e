#include "loaded_module.h"

#include "module_diagnosis.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace sim {

bool LoadedModule::Load(const std::string& path, PanelHost& host, std::string& error) {
  Unload();
  // The same words for every command: what is wrong with the file, before
  // the system's loader tries it.
  const std::string problem = ModuleFileProblem(path);
  if (!problem.empty()) {
    error = problem;
    return false;
  }
  std::string reason;
  if (!library_.Open(path, reason)) {
    error = "cannot load " + path + ": " + reason;
    return false;
  }
  importTable_ = static_cast<ImportTableRecord*>(library_.Symbol("ImportTable"));
  auto* linkage = static_cast<LinkageRecord*>(library_.Symbol("Linkage"));
  if (importTable_ == nullptr || linkage == nullptr) {
    error = path + " does not export both ImportTable and Linkage";
    library_.Close();
    importTable_ = nullptr;
    return false;
  }
  if (linkage->init == nullptr || linkage->shutdown == nullptr) {
    error = path + ": Linkage names no InitializeModule or ShutdownModule";
    library_.Close();
    importTable_ = nullptr;
    return false;
  }
  KeepGdiplusResident();
  importTable_->table = host.ServicesTable();
  linkage_ = linkage;
  linkage_->init();
  return true;
}

// GDI+ stays up until the process exits: libgdiplus is started by the module
// and never shut down, so it must outlive the module's unloading, as the
// simulator's gdiplus.dll does. Without this, dlclose of the module would
// also unmap libgdiplus and the libraries below it with their state live.
void LoadedModule::KeepGdiplusResident() {
#if !defined(_WIN32)
  if (void* gdiplus = dlopen("libgdiplus.so.0", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) {
    dlclose(gdiplus);
  }
#endif
}

void LoadedModule::Unload() {
  if (linkage_ != nullptr) linkage_->shutdown();
  linkage_ = nullptr;
  importTable_ = nullptr;
  library_.Close();
}

}  // namespace sim
