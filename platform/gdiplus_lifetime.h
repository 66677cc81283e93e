// Starting and ending GDI+ for one user of it (a scope display, a host).
//
// Windows counts start-ups and keeps GDI+ up until the last token comes
// back. libgdiplus does not: its first shut-down ends GDI+ for the whole
// process, and once text has been drawn its shut-down aborts the process.
// So on linux GDI+ is started for every user (repeating it is harmless) and
// never shut down; it stays up until the process exits.
#pragma once

#include <cstdint>

namespace GdiplusLifetime {

// GDI+ version 1, no debug callback, background thread and external codecs
// not suppressed, no output record. The result is not examined: a failed
// start shows as failing GDI+ calls later.
uintptr_t Start();
// Hands the token of Start back (win32); does nothing on linux.
void End(uintptr_t token);

}  // namespace GdiplusLifetime
