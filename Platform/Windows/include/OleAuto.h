// COM string allocation. [thread-safe]
#pragma once

#include "WTypes.h"

#define WINOLEAUTAPI_(type) EXTERN_C DECLSPEC_IMPORT type

// A new COM string holding a copy of the NUL-terminated text; null for a null text or when memory
// runs out. The caller frees it with SysFreeString.
WINOLEAUTAPI_(BSTR) SysAllocString(const OLECHAR* psz);
// A new COM string of ui characters copied from strIn (zero-filled when strIn is null), followed by a
// NUL; null when memory runs out.
WINOLEAUTAPI_(BSTR) SysAllocStringLen(const OLECHAR* strIn, UINT ui);
// Frees a COM string; null is allowed and does nothing.
WINOLEAUTAPI_(void) SysFreeString(BSTR bstrString);
// The number of characters, from the length prefix; 0 for null.
WINOLEAUTAPI_(UINT) SysStringLen(BSTR pbstr);
