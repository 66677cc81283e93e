#include "loaded_module.h"

namespace sim {

bool LoadedModule::Load(const std::string& path, PanelHost& host, std::string& error) {
  Unload();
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
  importTable_->table = host.ServicesTable();
  linkage_ = linkage;
  linkage_->init();
  return true;
}

void LoadedModule::Unload() {
  if (linkage_ != nullptr) linkage_->shutdown();
  linkage_ = nullptr;
  importTable_ = nullptr;
  library_.Close();
}

}  // namespace sim
