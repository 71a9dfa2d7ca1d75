// The compiler's COM support, part 3: _com_error, the exception of every failed call made through
// the smart pointers and the generated wrappers, and the smart pointer typedefs.
#pragma once

#include <utility>

#include "comip.h"

// A failed HRESULT, with the error object the call left (if any).
class __attribute__((visibility("default"))) _com_error {
public:
    // fAddRef false: adopts the error object's reference.
    explicit _com_error(HRESULT hr, IErrorInfo* perrinfo = nullptr, bool fAddRef = false) noexcept
        : hr_(hr), info_(perrinfo)
    {
        if (fAddRef && info_ != nullptr) {
            info_->AddRef();
        }
    }
    _com_error(const _com_error& other) noexcept : _com_error(other.hr_, other.info_, true) {}
    _com_error& operator=(_com_error other) noexcept
    {
        std::swap(hr_, other.hr_);
        std::swap(info_, other.info_);
        return *this;
    }
    ~_com_error()
    {
        if (info_ != nullptr) {
            info_->Release();
        }
    }

    HRESULT Error() const noexcept { return hr_; }
    // The error object with a new reference for the caller, or null.
    IErrorInfo* ErrorInfo() const noexcept
    {
        if (info_ != nullptr) {
            info_->AddRef();
        }
        return info_;
    }
    // The error object's texts; no string without one.
    _bstr_t Description() const { return Text(&IErrorInfo::GetDescription); }
    _bstr_t Source() const { return Text(&IErrorInfo::GetSource); }

private:
    _bstr_t Text(HRESULT (STDMETHODCALLTYPE IErrorInfo::*get)(BSTR*)) const
    {
        BSTR text = nullptr;
        if (info_ == nullptr || FAILED((info_->*get)(&text))) {
            return {};
        }
        return _bstr_t(text, false);
    }

    HRESULT hr_;
    IErrorInfo* info_;
};

// InterfacePtr: the smart pointer of Interface, whose id is iid.
#define _COM_SMARTPTR_TYPEDEF(Interface, iid) using Interface##Ptr = _com_ptr_t<_com_IIID<Interface, &iid>>

_COM_SMARTPTR_TYPEDEF(IUnknown, IID_IUnknown);
_COM_SMARTPTR_TYPEDEF(IClassFactory, IID_IClassFactory);
_COM_SMARTPTR_TYPEDEF(IErrorInfo, IID_IErrorInfo);
_COM_SMARTPTR_TYPEDEF(ICreateErrorInfo, IID_ICreateErrorInfo);
_COM_SMARTPTR_TYPEDEF(ISupportErrorInfo, IID_ISupportErrorInfo);
