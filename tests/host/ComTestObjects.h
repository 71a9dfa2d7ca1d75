// Small COM objects for the tests of the COM runtime and the compiler's COM support: they count
// their references, fail on request and say whether they leave an error object. And the HRESULT that
// an action raised as _com_error.
#pragma once

#include <atomic>

#include "comdef.h"

#include "OleAuto.h"
#include "Unknwn.h"

namespace comtest {

// The HRESULT of the _com_error the action raised; S_OK when it raised none.
template <typename Action> HRESULT Raised(Action&& action)
{
    try {
        action();
    } catch (const _com_error& error) {
        return error.Error();
    }
    return S_OK;
}

// {2F0E6B43-8D3C-4F5A-9B21-6A7C0D4E9F10}
inline constexpr CLSID kTestClsid = {
    0x2F0E6B43, 0x8D3C, 0x4F5A, {0x9B, 0x21, 0x6A, 0x7C, 0x0D, 0x4E, 0x9F, 0x10}};
// {9A4D1C27-3E5B-4B6F-8C90-1D2E3F405162}
inline constexpr CLSID kOtherClsid = {
    0x9A4D1C27, 0x3E5B, 0x4B6F, {0x8C, 0x90, 0x1D, 0x2E, 0x3F, 0x40, 0x51, 0x62}};
// {5B7E2F90-1A3C-4D8E-B6F2-0C9D8E7F6A51}
inline constexpr IID IID_ICounted = {
    0x5B7E2F90, 0x1A3C, 0x4D8E, {0xB6, 0xF2, 0x0C, 0x9D, 0x8E, 0x7F, 0x6A, 0x51}};
// {C3D4E5F6-0718-4293-A4B5-C6D7E8F90A1B}: offered by no object here.
inline constexpr IID IID_IAbsent = {
    0xC3D4E5F6, 0x0718, 0x4293, {0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9, 0x0A, 0x1B}};

// A test interface: one call that fails with a chosen code and leaves an error object saying so.
struct ICounted : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Fail(HRESULT hr) = 0;

protected:
    ~ICounted() = default;
};

class Counted final : public ICounted, public ISupportErrorInfo {
public:
    // queryFailure: what QueryInterface answers for interfaces it does not offer.
    explicit Counted(HRESULT queryFailure = E_NOINTERFACE, bool leavesErrorInfo = true)
        : queryFailure_(queryFailure), leavesErrorInfo_(leavesErrorInfo)
    {
        ++Lives();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ICounted)) {
            *ppvObject = static_cast<ICounted*>(this);
        } else if (IsEqualIID(riid, IID_ISupportErrorInfo)) {
            *ppvObject = static_cast<ISupportErrorInfo*>(this);
        } else {
            *ppvObject = nullptr;
            return queryFailure_;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override
    {
        return leavesErrorInfo_ && IsEqualIID(riid, IID_ICounted) ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Fail(HRESULT hr) override
    {
        ICreateErrorInfo* writer = nullptr;
        CreateErrorInfo(&writer);
        writer->SetDescription(const_cast<LPOLESTR>(u"refused on purpose"));
        IErrorInfo* info = nullptr;
        writer->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
        SetErrorInfo(0, info);
        info->Release();
        writer->Release();
        return hr;
    }

    ULONG references() const { return references_; }
    static int Live() { return Lives(); }

private:
    ~Counted() { --Lives(); }
    static std::atomic<int>& Lives()
    {
        static std::atomic<int> lives{0};
        return lives;
    }

    std::atomic<ULONG> references_{1};
    HRESULT queryFailure_;
    bool leavesErrorInfo_;
};

// Makes Counted objects; lives on the test's stack, so its own count never reaches 0.
class CountingFactory final : public IClassFactory {
public:
    CountingFactory() = default;
    virtual ~CountingFactory() = default;
    CountingFactory(const CountingFactory&) = delete;
    CountingFactory& operator=(const CountingFactory&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *ppvObject = this;
            AddRef();
            return S_OK;
        }
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID riid, void** ppvObject) override
    {
        if (failure_ != S_OK) {
            return failure_;
        }
        ++created_;
        auto* object = new Counted();
        const HRESULT hr = object->QueryInterface(riid, ppvObject);
        object->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

    void FailWith(HRESULT hr) { failure_ = hr; }
    int created() const { return created_; }
    ULONG references() const { return references_; }

private:
    std::atomic<ULONG> references_{1};
    std::atomic<int> created_{0};
    HRESULT failure_ = S_OK;
};

} // namespace comtest
