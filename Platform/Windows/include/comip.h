// The compiler's COM support, part 2: the interface smart pointer _com_ptr_t.
//
// Ownership is always stated: construction from a raw pointer takes (p, false) to adopt a reference
// the caller was handed (an out parameter) and (p, true) to share one the caller keeps. There is no
// one-argument form, so wrapping a new object can neither leak a reference nor release one twice.
#pragma once

#include <cstddef>
#include <utility>

#include "combaseapi.h"
#include "comutil.h"

// Ties an interface to its id.
template <typename _Interface, const IID* _IID> class _com_IIID {
public:
    using Interface = _Interface;
    static const IID& GetIID() noexcept { return *_IID; }
};

template <typename _IIID> class _com_ptr_t {
public:
    using ThisIIID = _IIID;
    using Interface = typename _IIID::Interface;
    static const IID& GetIID() noexcept { return ThisIIID::GetIID(); }

    _com_ptr_t() noexcept = default;
    _com_ptr_t(std::nullptr_t) noexcept {}
    // fAddRef false: adopts p; true: takes a reference of its own.
    _com_ptr_t(Interface* p, bool fAddRef) noexcept : p_(p)
    {
        if (fAddRef && p_ != nullptr) {
            p_->AddRef();
        }
    }
    _com_ptr_t(const _com_ptr_t& other) noexcept : _com_ptr_t(other.p_, true) {}
    _com_ptr_t(_com_ptr_t&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    // QueryInterface of the object behind another interface: null when the object does not offer
    // this one (E_NOINTERFACE) or p is null; any other failure raises _com_error.
    template <typename _OtherIIID> explicit _com_ptr_t(const _com_ptr_t<_OtherIIID>& p)
    {
        if (p) {
            const HRESULT hr = p->QueryInterface(GetIID(), reinterpret_cast<void**>(&p_));
            if (FAILED(hr)) {
                p_ = nullptr;
                if (hr != E_NOINTERFACE) {
                    _com_issue_error(hr);
                }
            }
        }
    }
    ~_com_ptr_t()
    {
        if (p_ != nullptr) {
            p_->Release();
        }
    }

    _com_ptr_t& operator=(_com_ptr_t other) noexcept
    {
        std::swap(p_, other.p_);
        return *this;
    }
    _com_ptr_t& operator=(std::nullptr_t) noexcept
    {
        Attach(nullptr);
        return *this;
    }

    // Adopts p, releasing the reference held before.
    void Attach(Interface* p) noexcept { _com_ptr_t(p, false).Swap(*this); }
    // Hands the reference to the caller.
    Interface* Detach() noexcept { return std::exchange(p_, nullptr); }
    // Gives the reference back; E_POINTER when none is held.
    void Release()
    {
        if (p_ == nullptr) {
            _com_issue_error(E_POINTER);
        }
        std::exchange(p_, nullptr)->Release();
    }

    // A new object of the class, asked for IUnknown and then for this interface. The result of
    // CoCreateInstance or QueryInterface; the pointer is null on failure.
    HRESULT CreateInstance(REFCLSID rclsid, IUnknown* pOuter = nullptr,
                           DWORD dwClsContext = CLSCTX_ALL) noexcept
    {
        Attach(nullptr);
        IUnknown* unknown = nullptr;
        HRESULT hr =
            CoCreateInstance(rclsid, pOuter, dwClsContext, IID_IUnknown, reinterpret_cast<void**>(&unknown));
        if (FAILED(hr)) {
            return hr;
        }
        hr = unknown->QueryInterface(GetIID(), reinterpret_cast<void**>(&p_));
        if (FAILED(hr)) {
            p_ = nullptr;
        }
        unknown->Release();
        return hr;
    }

    // The object's interface iid, adopted by *p; E_POINTER when no reference is held.
    template <typename _Q> HRESULT QueryInterface(REFIID iid, _Q** p) const noexcept
    {
        if (p_ == nullptr) {
            return E_POINTER;
        }
        return p_->QueryInterface(iid, reinterpret_cast<void**>(p));
    }

    Interface* GetInterfacePtr() const noexcept { return p_; }
    // Raises E_POINTER when no reference is held, as every use of a missing object must.
    Interface* operator->() const
    {
        if (p_ == nullptr) {
            _com_issue_error(E_POINTER);
        }
        return p_;
    }
    // For passing the interface to a call that does not keep it.
    operator Interface*() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    void Swap(_com_ptr_t& other) noexcept { std::swap(p_, other.p_); }

private:
    Interface* p_ = nullptr;
};
