// Automation services: COM strings, VARIANTs and the calling thread's error object. [thread-safe]
#pragma once

#include "WTypes.h"
#include "oaidl.h"

#define WINOLEAUTAPI_(type) EXTERN_C DECLSPEC_IMPORT type
#define WINOLEAUTAPI EXTERN_C DECLSPEC_IMPORT HRESULT STDMETHODCALLTYPE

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

// Sets the VARIANT to VT_EMPTY without looking at what it held.
WINOLEAUTAPI_(void) VariantInit(VARIANTARG* pvarg);
// Frees what the VARIANT holds and sets it to VT_EMPTY; DISP_E_BADVARTYPE for a type this runtime
// does not know (the VARIANT is then left as it is).
WINOLEAUTAPI VariantClear(VARIANTARG* pvarg);

// A new, empty error object for a server to fill and hand to SetErrorInfo.
WINOLEAUTAPI CreateErrorInfo(ICreateErrorInfo** pperrinfo);
// Replaces the calling thread's error object (null clears it); the thread takes a reference.
// dwReserved must be 0.
WINOLEAUTAPI SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo);
// Hands over the calling thread's error object and clears it: S_OK with the object, S_FALSE and
// null when there is none. dwReserved must be 0.
WINOLEAUTAPI GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo);
