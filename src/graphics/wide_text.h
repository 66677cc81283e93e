// 16-bit text for drawing, formatted from printf-style formats.
#pragma once

#include <cstddef>
#include <cstdint>

#include "windows_api.h"

namespace graphics {

constexpr WCHAR kDegreeSign = 0x00B0;

// Formats like snprintf into `text` as 16-bit text (the format's output is
// ASCII). Output that does not fit is cut off; the text is always
// terminated when capacity is above 0. Answers the length written.
size_t FormatWide(WCHAR* text, size_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Appends one character if it fits with the terminator; answers the length.
size_t AppendWide(WCHAR* text, size_t capacity, WCHAR character);

}  // namespace graphics
