/*
 * Resets a VARIANT to empty, either unconditionally or after checking its type; a type outside the
 * two known ones is refused and left unchanged.
 */
#include "OleAuto.h"

EXTERN_C void VariantInit(VARIANTARG* pvarg)
{
    pvarg->vt = VT_EMPTY;
    pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
    pvarg->byref = nullptr;
}

EXTERN_C HRESULT VariantClear(VARIANTARG* pvarg)
{
    if (pvarg == nullptr) {
        return E_INVALIDARG;
    }
    // The types this runtime knows own no memory.
    if (pvarg->vt != VT_EMPTY && pvarg->vt != VT_I4) {
        return DISP_E_BADVARTYPE;
    }
    VariantInit(pvarg);
    return S_OK;
}
