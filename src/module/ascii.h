// Comparing host text with the module's own names.
#pragma once

// True when `text` spells `known` exactly, ignoring the case of ASCII
// letters. Reads `text` no further than one byte past the length of `known`,
// so an unterminated host text is never overrun beyond that.
inline bool EqualsIgnoringAsciiCase(const char* text, const char* known) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (;; ++text, ++known) {
    if (lower(*text) != lower(*known)) return false;
    if (*known == '\0') return true;
  }
}
