// The host's side of the network client gauge: loads and unloads the
// HalvexPlayer.gau stand-in as a user joining or leaving a session would,
// and writes the players of the traffic model into its block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calling_convention.h"
#include "host/shared_library.h"
#include "world/traffic_model.h"

namespace sim {

class NetworkClient {
 public:
  // The stand-in beside the running program (the build root).
  static std::string BesideProgram();
  // Where the stand-in is: beside the program, or in its tools folder (the
  // release package's, which keeps it apart from what goes into the
  // simulator); beside the program when it is in neither.
  static std::string Installed();

  bool Load(const std::string& path, std::string& error);
  void Unload();
  bool IsLoaded() const { return block_ != nullptr; }

  // Rewrites the block: the players in their records, every other record
  // inactive. Does nothing when not loaded.
  void Publish(const std::vector<AircraftState>& players);
  // What get_main_data_pointer answers, and whether it writes the address.
  void SetAnswer(int32_t answer, bool writesAddress = true);

  // The block, for tests that write pathological records; null when not loaded.
  unsigned char* Block() { return block_; }

 private:
  SharedLibrary library_;
  unsigned char* block_ = nullptr;
  void(VELMARA_CDECL* setAnswer_)(int32_t, int32_t) = nullptr;
};

}  // namespace sim
