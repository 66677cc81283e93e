// A module loaded as the simulator loads one: the library from a path, its
// two records by name, the panel-services table written into ImportTable,
// InitializeModule; and ShutdownModule before the library is unloaded.
#pragma once

#include <string>

#include "module_records.h"
#include "panel_host.h"
#include "shared_library.h"

namespace sim {

class LoadedModule {
 public:
  LoadedModule() = default;
  ~LoadedModule() { Unload(); }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  // Loads and initialises; false with a plain reason when any step fails.
  bool Load(const std::string& path, PanelHost& host, std::string& error);
  // ShutdownModule, then unloads the library. Does nothing when not loaded.
  void Unload();
  bool IsLoaded() const { return linkage_ != nullptr; }

  const ImportTableRecord* ImportTable() const { return importTable_; }
  const LinkageRecord* Linkage() const { return linkage_; }

 private:
  static void KeepGdiplusResident();

  SharedLibrary library_;
  ImportTableRecord* importTable_ = nullptr;
  LinkageRecord* linkage_ = nullptr;
};

}  // namespace sim
