// The compiler's COM support, part 1: the COM string holder _bstr_t, the VARIANT holder _variant_t
// and the functions that raise _com_error (comdef.h).
#pragma once

#include <utility>

#include "OleAuto.h"

// Raise _com_error(hr). Defined in the COM support library.
[[noreturn]] DECLSPEC_IMPORT void STDMETHODCALLTYPE _com_issue_error(HRESULT hr);
// Raise _com_error(hr) with the error object the failed call left, when punk says that its
// interface riid leaves one (ISupportErrorInfo).
[[noreturn]] DECLSPEC_IMPORT void STDMETHODCALLTYPE _com_issue_errorex(HRESULT hr, IUnknown* punk,
                                                                       REFIID riid);

// Owns one COM string, or none (null, COM's empty string). A copy holds a copy of the string.
class _bstr_t {
public:
    _bstr_t() noexcept = default;
    // A copy of the NUL-terminated text; null stays null. Raises E_OUTOFMEMORY.
    _bstr_t(const OLECHAR* text) : bstr_(Copy(text)) {}
    // Adopts bstr when fCopy is false (a string the caller was handed), copies it when true.
    _bstr_t(BSTR bstr, bool fCopy) : bstr_(fCopy ? Copy(bstr) : bstr) {}
    _bstr_t(const _bstr_t& other) : bstr_(Copy(other.bstr_)) {}
    _bstr_t(_bstr_t&& other) noexcept : bstr_(std::exchange(other.bstr_, nullptr)) {}
    _bstr_t& operator=(_bstr_t other) noexcept
    {
        std::swap(bstr_, other.bstr_);
        return *this;
    }
    ~_bstr_t() { SysFreeString(bstr_); }

    // The characters, or null when no string is held.
    operator const OLECHAR*() const noexcept { return bstr_; }
    BSTR GetBSTR() const noexcept { return bstr_; }
    unsigned int length() const noexcept { return SysStringLen(bstr_); }
    // True when no string is held (an empty string is held).
    bool operator!() const noexcept { return bstr_ == nullptr; }

    // Adopts bstr, freeing the string held before.
    void Attach(BSTR bstr) noexcept
    {
        SysFreeString(bstr_);
        bstr_ = bstr;
    }
    // Hands the string to the caller, who frees it.
    BSTR Detach() noexcept { return std::exchange(bstr_, nullptr); }
    // Frees the string held and gives the address for an out parameter that hands over a new one.
    BSTR* GetAddress() noexcept
    {
        Attach(nullptr);
        return &bstr_;
    }
    // A new copy for the caller to free.
    BSTR copy() const { return Copy(bstr_); }

private:
    static BSTR Copy(const OLECHAR* text)
    {
        if (text == nullptr) {
            return nullptr;
        }
        BSTR made = SysAllocString(text);
        if (made == nullptr) {
            _com_issue_error(E_OUTOFMEMORY);
        }
        return made;
    }

    BSTR bstr_ = nullptr;
};

// A VARIANT that clears itself: empty, or holding a 32-bit integer (VT_I4).
class _variant_t : public VARIANT {
public:
    _variant_t() noexcept : VARIANT() { VariantInit(this); }
    _variant_t(LONG lSrc) noexcept : VARIANT()
    {
        vt = VT_I4;
        lVal = lSrc;
    }
    // Nothing here owns memory, so a copy is a plain copy.
    _variant_t(const _variant_t& other) noexcept = default;
    _variant_t& operator=(const _variant_t& other) noexcept = default;
    ~_variant_t() { VariantClear(this); }
};
