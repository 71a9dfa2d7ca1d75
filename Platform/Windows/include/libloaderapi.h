// Library loading: the plug-in loads the host's CEP bridge from a full path and resolves its entry
// points by name. [main-thread] in this plug-in; the OS allows any thread.
#pragma once

#include "WTypes.h"

using LPCSTR = const char*;
using LPCWSTR = const WCHAR*;

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
// The generic shape of a resolved entry point; callers cast it to the entry point's real type.
using FARPROC = void (*)();

#define WINBASEAPI_(type) EXTERN_C DECLSPEC_IMPORT type

// Loads the library file (a NUL-terminated UTF-16 path) and takes one reference to it; null when it
// cannot be loaded. Loading a library that is already loaded returns the same handle.
WINBASEAPI_(HMODULE) LoadLibraryW(LPCWSTR lpLibFileName);
// The exported function of that name, or null.
WINBASEAPI_(FARPROC) GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Gives back one reference; the library is unloaded with the last. 0 (FALSE) for a handle that holds
// no reference.
WINBASEAPI_(BOOL) FreeLibrary(HMODULE hLibModule);
