/*
 * Builds short 16-bit strings in buffers the caller owns, formatting in 8-bit characters first and
 * then widening each one.
 */
#include "graphics/wide_text.h"

#include <cstdarg>
#include <cstdio>

namespace graphics {

size_t FormatWide(WCHAR* text, size_t capacity, const char* format, ...) {
  if (text == nullptr || capacity == 0) return 0;
  char narrow[64];
  va_list arguments;
  va_start(arguments, format);
  // A negative result means formatting failed and leaves the text empty. Output is also capped at
  // 63 characters by the narrow buffer, whatever the capacity.
  const int written = std::vsnprintf(narrow, sizeof narrow, format, arguments);
  va_end(arguments);
  size_t length = 0;
  if (written > 0) {
    while (length + 1 < capacity && length < sizeof narrow - 1 && narrow[length] != '\0') {
      text[length] = static_cast<WCHAR>(static_cast<unsigned char>(narrow[length]));
      ++length;
    }
  }
  text[length] = 0;
  return length;
}

size_t AppendWide(WCHAR* text, size_t capacity, WCHAR character) {
  if (text == nullptr || capacity == 0) return 0;
  size_t length = 0;
  while (length < capacity && text[length] != 0) ++length;
  // No terminator was found, so the last character is given up for one.
  if (length >= capacity) {
    text[capacity - 1] = 0;
    return capacity - 1;
  }
  if (length + 1 < capacity) {
    text[length] = character;
    text[++length] = 0;
  }
  return length;
}

}  // namespace graphics
