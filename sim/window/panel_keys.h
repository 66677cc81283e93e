// The keys of the panel window, listed once: what each does, the keys that
// do it, and its words, from which the window's list of keys (F1) and the
// panel's --help are made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

enum class KeyAction {
  kQuit,
  kPause,
  kFaster,
  kSlower,
  kSnapshot,
  kWindowSnapshot,
  kReload,
  kWatch,
  kTypeValue,
  kAreas,
  kRecord,
  kShowKeys,
  kToggleWindow  // with Shift: the digit's window of a panel.cfg
};

// What the key (an SDL key code) does; none for a key that does nothing.
std::optional<KeyAction> ActionOfKey(int32_t keyCode);
// The list the window lays over the gauge, a line a key: "s: save a PNG...".
std::vector<std::string> KeyLines();
// The same for --help: "keys: ..." wrapped to 80 columns, each line ending
// in a line break.
std::string KeysHelp();

}  // namespace sim
