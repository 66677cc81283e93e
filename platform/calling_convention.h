// Calling conventions of everything that crosses the host boundary.
//
// 32-bit Windows has several; the simulator expects a fixed one per kind of
// entry, so every boundary function and interface method names its own here
// instead of leaving it to the compiler's default. On linux there is one
// convention and the macros expand to nothing.
#pragma once

#if defined(_WIN32) && !defined(_WIN64)
#define VELMARA_STDCALL __stdcall    // module entries, panel services, GDI+
#define VELMARA_THISCALL __thiscall  // virtual operations of boundary objects
#define VELMARA_CDECL __cdecl        // exports of the network client gauge
#else
#define VELMARA_STDCALL
#define VELMARA_THISCALL
#define VELMARA_CDECL
#endif
