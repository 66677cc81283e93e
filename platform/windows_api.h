// The few Windows types and functions that the module uses outside GDI+.
// On win32 they are the system's own; on linux the platform layer provides
// stand-ins with the same names and meaning.
#pragma once

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cstdint>

using HDC = void*;  // the handle GdipGetDC answers for a bitmap's graphics
using HMODULE = void*;
using FARPROC = void (*)();
using WCHAR = char16_t;

// Finds a module that someone else already loaded; never loads one.
HMODULE GetModuleHandleA(const char* moduleName);
// Address of an export of a loaded module, or null.
FARPROC GetProcAddress(HMODULE module, const char* exportName);
#endif
