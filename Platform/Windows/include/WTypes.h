// Basic Windows data types the plug-in uses. Windows' wchar_t is 16 bits wide; here the 16-bit
// character type is char16_t, so wide literals are written with OLESTR(). LONG is 32 bits, as on
// 64-bit Windows.
#pragma once

#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using HRESULT = LONG;
using LPVOID = void*;
using WCHAR = char16_t;
using OLECHAR = WCHAR;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

// A COM string: UTF-16 characters preceded by their 32-bit byte length and followed by a NUL.
// The pointer points at the first character; null is the empty string.
using BSTR = OLECHAR*;

#define OLESTR(str) u##str

#ifdef __cplusplus
#define EXTERN_C extern "C"
#else
#define EXTERN_C extern
#endif

// Functions the OS's libraries export.
#define DECLSPEC_IMPORT __attribute__((visibility("default")))

// COM's calling convention; the x64 ABI has only one.
#define STDMETHODCALLTYPE
#define STDAPI EXTERN_C DECLSPEC_IMPORT HRESULT STDMETHODCALLTYPE
#define STDAPI_(type) EXTERN_C DECLSPEC_IMPORT type STDMETHODCALLTYPE
