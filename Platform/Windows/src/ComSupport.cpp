#include "comdef.h"

void STDMETHODCALLTYPE _com_issue_error(HRESULT hr)
{
    throw _com_error(hr);
}

void STDMETHODCALLTYPE _com_issue_errorex(HRESULT hr, IUnknown* punk, REFIID riid)
{
    IErrorInfo* info = nullptr;
    ISupportErrorInfo* support = nullptr;
    // An error object is only trusted when the object says its interface leaves one; otherwise the
    // thread's error object may describe some earlier call.
    if (punk != nullptr &&
        SUCCEEDED(punk->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support))) &&
        support != nullptr) {
        if (support->InterfaceSupportsErrorInfo(riid) == S_OK && GetErrorInfo(0, &info) != S_OK) {
            info = nullptr;
        }
        support->Release();
    }
    throw _com_error(hr, info, false);
}
