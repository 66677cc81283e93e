/*
 * Holds one table of keys and answers from it in two ways: ActionOfKey searches it by key code,
 * while KeyLines and KeysHelp turn its words into text. A row added to the table thus reaches the
 * lookup and both lists, in the table's order.
 */
#include "window/panel_keys.h"

#include <SDL.h>

#include <array>
#include <initializer_list>

namespace sim {

namespace {

struct PanelKey {
  KeyAction action;
  std::initializer_list<SDL_Keycode> codes;
  const char* keys;  // as the user reads them
  const char* what;
};

const std::array<PanelKey, 13> kKeys = {{
    {KeyAction::kQuit, {SDLK_ESCAPE, SDLK_q}, "Esc or q", "quit"},
    {KeyAction::kPause, {SDLK_SPACE}, "space", "pause or run simulated time"},
    {KeyAction::kFaster, {SDLK_PLUS, SDLK_EQUALS, SDLK_KP_PLUS}, "+", "simulated time faster"},
    {KeyAction::kSlower, {SDLK_MINUS, SDLK_KP_MINUS}, "-", "simulated time slower"},
    {KeyAction::kSnapshot, {SDLK_s}, "s", "save a PNG of the gauge into out/"},
    {KeyAction::kWindowSnapshot,
     {SDLK_F12},
     "F12",
     "save a PNG of the window as it shows, overlays and all, into out/"},
    {KeyAction::kReload, {SDLK_r}, "r", "read the gauge file again (also done when it changes)"},
    {KeyAction::kWatch, {SDLK_w}, "w", "show or hide the watch of the gauge's variables"},
    {KeyAction::kTypeValue,
     {SDLK_TAB},
     "Tab",
     "type a value into the next variable of the watch (Enter sets it, Esc does not)"},
    {KeyAction::kAreas, {SDLK_a}, "a", "outline the gauge's mouse areas"},
    {KeyAction::kRecord,
     {SDLK_F9},
     "F9",
     "start or stop recording the mouse and the values set, as an events file in out/"},
    {KeyAction::kShowKeys, {SDLK_F1}, "F1", "show or hide these keys"},
    {KeyAction::kToggleWindow,
     {SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5, SDLK_6, SDLK_7, SDLK_8, SDLK_9},
     "Shift+1..9",
     "open or close Window01 to Window09 of a panel.cfg"},
}};

}  // namespace

// The first row with the code wins, so a code belongs in one row only. Modifiers are not seen
// here: a plain 3 gives kToggleWindow too, and the caller has to check Shift.
std::optional<KeyAction> ActionOfKey(int32_t keyCode) {
  for (const PanelKey& key : kKeys) {
    for (SDL_Keycode code : key.codes) {
      if (code == keyCode) return key.action;
    }
  }
  return std::nullopt;
}

std::vector<std::string> KeyLines() {
  std::vector<std::string> lines;
  for (const PanelKey& key : kKeys) lines.push_back(std::string(key.keys) + ": " + key.what);
  return lines;
}

std::string KeysHelp() {
  constexpr size_t kWidth = 80;
  std::string text;
  std::string line = "keys:";
  const auto put = [&](const std::string& word) {
    // The 1 is the space between: at 75 characters a word of 4 still fits (80), one of 5 starts
    // the next line. A word is never cut, even when longer than a line.
    if (line.size() + 1 + word.size() > kWidth) {
      text += line + "\n";
      line = word;
    } else {
      line += " " + word;
    }
  };
  for (size_t i = 0; i < kKeys.size(); ++i) {
    // A key stays on the line of the first word of what it does.
    const std::string what = std::string(kKeys[i].what) + (i + 1 < kKeys.size() ? "," : "");
    size_t end = what.find(' ');
    // Put as one piece, spaces included, so "Esc or q quit," cannot be split. For a single word,
    // end is npos: substr takes it whole and the loop below is skipped.
    put(std::string(kKeys[i].keys) + " " + what.substr(0, end));
    while (end != std::string::npos) {
      const size_t at = end + 1;
      end = what.find(' ', at);
      put(what.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
  }
  // put moves a line into text only when the next word overflows it, so the last one is still
  // waiting here.
  return text + line + "\n";
}

}  // namespace sim
