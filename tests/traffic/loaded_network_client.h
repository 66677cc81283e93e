// Loads the test's network client gauge the way the simulator would, from
// its file, and unloads it again.
#pragma once

#include <cstdint>
#include <string>

#include "calling_convention.h"
#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

class LoadedNetworkClient {
 public:
  LoadedNetworkClient() { Load(); }
  ~LoadedNetworkClient() { Unload(); }
  LoadedNetworkClient(const LoadedNetworkClient&) = delete;
  LoadedNetworkClient& operator=(const LoadedNetworkClient&) = delete;

  bool Loaded() const { return handle_ != nullptr && setAnswer_ != nullptr; }

  void Load() {
    if (handle_ != nullptr) return;
#if defined(_WIN32)
    // Under Wine the build's absolute path lies on drive Z.
    const std::string path = std::string("Z:") + VELMARA_TEST_NETWORK_CLIENT;
    handle_ = LoadLibraryA(path.c_str());
    if (handle_ != nullptr) {
      setAnswer_ = reinterpret_cast<SetAnswer>(
          reinterpret_cast<void (*)()>(GetProcAddress(handle_, "SetClientAnswer")));
    }
#else
    handle_ = dlopen(VELMARA_TEST_NETWORK_CLIENT, RTLD_NOW);
    if (handle_ != nullptr) {
      setAnswer_ = reinterpret_cast<SetAnswer>(dlsym(handle_, "SetClientAnswer"));
    }
#endif
  }

  void Unload() {
    if (handle_ == nullptr) return;
#if defined(_WIN32)
    FreeLibrary(handle_);
#else
    dlclose(handle_);
#endif
    handle_ = nullptr;
    setAnswer_ = nullptr;
  }

  // What get_main_data_pointer answers, and the block it writes (none: it
  // leaves its argument alone).
  void Answer(int32_t answer, void* block) {
    setAnswer_(answer, block);
  }

 private:
  using SetAnswer = void(VELMARA_CDECL*)(int32_t, void*);
#if defined(_WIN32)
  HMODULE handle_ = nullptr;
#else
  void* handle_ = nullptr;
#endif
  SetAnswer setAnswer_ = nullptr;
};
