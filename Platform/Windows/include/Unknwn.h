// IUnknown and IClassFactory, with COM's reference rules:
// - an object handed out carries one reference for the receiver, who gives it back with Release;
// - QueryInterface adds a reference on success and writes null on failure;
// - AddRef and Release return the new count, for diagnostics only.
// Interfaces are destroyed by their last Release, never with delete: their destructors are protected.
#pragma once

#include "guiddef.h"
#include "winerror.h"

// {00000000-0000-0000-C000-000000000046}
inline constexpr IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {00000001-0000-0000-C000-000000000046}
inline constexpr IID IID_IClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0; /* 0 */
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;                                        /* 1 */
    virtual ULONG STDMETHODCALLTYPE Release() = 0;                                       /* 2 */

protected:
    ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

// What a server registers for a class: it makes the class's objects.
struct IClassFactory : IUnknown {
    // A new object, asked for riid; CLASS_E_NOAGGREGATION when pUnkOuter is set and the class
    // cannot be aggregated.
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) = 0;

protected:
    ~IClassFactory() = default;
};
