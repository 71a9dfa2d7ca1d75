// HRESULT values with Windows' own numbers, so FAILED() and the constants mean what they mean on the
// real platform: bit 31 is the failure bit, bits 16 to 26 the facility, the low 16 bits the code.
#pragma once

#include "WTypes.h"

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

#define _HRESULT_TYPEDEF_(sc) static_cast<HRESULT>(sc)

// A Win32 error code as an HRESULT of FACILITY_WIN32 (7).
constexpr HRESULT HRESULT_FROM_WIN32(std::uint32_t error)
{
    return error == 0 ? 0 : _HRESULT_TYPEDEF_((error & 0x0000FFFFu) | (7u << 16) | 0x80000000u);
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;

constexpr HRESULT E_NOTIMPL = _HRESULT_TYPEDEF_(0x80004001u);
constexpr HRESULT E_NOINTERFACE = _HRESULT_TYPEDEF_(0x80004002u);
constexpr HRESULT E_POINTER = _HRESULT_TYPEDEF_(0x80004003u);
constexpr HRESULT E_FAIL = _HRESULT_TYPEDEF_(0x80004005u);
constexpr HRESULT E_UNEXPECTED = _HRESULT_TYPEDEF_(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = _HRESULT_TYPEDEF_(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = _HRESULT_TYPEDEF_(0x80070057u);

constexpr HRESULT CLASS_E_NOAGGREGATION = _HRESULT_TYPEDEF_(0x80040110u);
constexpr HRESULT REGDB_E_CLASSNOTREG = _HRESULT_TYPEDEF_(0x80040154u);
constexpr HRESULT CO_E_NOTINITIALIZED = _HRESULT_TYPEDEF_(0x800401F0u);
constexpr HRESULT CO_E_CLASSSTRING = _HRESULT_TYPEDEF_(0x800401F3u);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = _HRESULT_TYPEDEF_(0x80080005u);

constexpr HRESULT DISP_E_TYPEMISMATCH = _HRESULT_TYPEDEF_(0x80020005u);
constexpr HRESULT DISP_E_BADINDEX = _HRESULT_TYPEDEF_(0x8002000Bu);

constexpr HRESULT RPC_E_DISCONNECTED = _HRESULT_TYPEDEF_(0x80010108u);
constexpr HRESULT RPC_E_WRONG_THREAD = _HRESULT_TYPEDEF_(0x8001010Eu);
// A Win32 error: a call on a proxy gives HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE) once the
// server's process has gone.
constexpr std::uint32_t RPC_S_SERVER_UNAVAILABLE = 1722;
constexpr HRESULT DISP_E_BADVARTYPE = _HRESULT_TYPEDEF_(0x80020008u);
