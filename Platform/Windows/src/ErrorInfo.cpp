/*
 * Implements the reference-counted object that describes a failure, with one interface for writing
 * and another for reading. CreateErrorInfo hands out the writing side; the server fills in the
 * texts and gets the reading side through QueryInterface, and readers receive fresh copies of the
 * texts. Both sides share one count, and the object deletes itself when that reaches zero. An
 * atomic counter follows construction and destruction, so objects still alive can be counted.
 */
#include <atomic>
#include <string>

#include "OleAuto.h"
#include "WindowsStandIn/ComAccounting.h"

namespace {

std::atomic<int> liveErrorObjects{0};

// An error object: written once by the server that failed, then read by the caller on its own
// thread. [thread-safe] reference counting; the texts are not written after SetErrorInfo.
class ErrorObject final : public IErrorInfo, public ICreateErrorInfo {
public:
    ErrorObject() { ++liveErrorObjects; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (ppvObject == nullptr) {
            return E_POINTER;
        }
        // Each base has its own IUnknown part, so the cast decides which address goes out.
        // IUnknown is answered through IErrorInfo whichever side is asked, because COM compares
        // that pointer to tell whether two interfaces belong to one object.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IErrorInfo)) {
            *ppvObject = static_cast<IErrorInfo*>(this);
        } else if (IsEqualIID(riid, IID_ICreateErrorInfo)) {
            *ppvObject = static_cast<ICreateErrorInfo*>(this);
        } else {
            *ppvObject = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Kept in a local because references_ must not be read once the object is deleted.
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetGUID(GUID* pGUID) override
    {
        if (pGUID == nullptr) {
            return E_POINTER;
        }
        *pGUID = guid_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSource(BSTR* pBstrSource) override { return Give(source_, pBstrSource); }
    HRESULT STDMETHODCALLTYPE GetDescription(BSTR* pBstrDescription) override
    {
        return Give(description_, pBstrDescription);
    }
    HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* pBstrHelpFile) override
    {
        return Give(helpFile_, pBstrHelpFile);
    }
    HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* pdwHelpContext) override
    {
        if (pdwHelpContext == nullptr) {
            return E_POINTER;
        }
        *pdwHelpContext = helpContext_;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetGUID(REFGUID rguid) override
    {
        guid_ = rguid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSource(LPOLESTR szSource) override { return Keep(source_, szSource); }
    HRESULT STDMETHODCALLTYPE SetDescription(LPOLESTR szDescription) override
    {
        return Keep(description_, szDescription);
    }
    HRESULT STDMETHODCALLTYPE SetHelpFile(LPOLESTR szHelpFile) override
    {
        return Keep(helpFile_, szHelpFile);
    }
    HRESULT STDMETHODCALLTYPE SetHelpContext(DWORD dwHelpContext) override
    {
        helpContext_ = dwHelpContext;
        return S_OK;
    }

private:
    // Private, so an outside delete or an object on the stack does not compile; Release ends the
    // object's life.
    ~ErrorObject() { --liveErrorObjects; }

    static HRESULT Give(const std::u16string& text, BSTR* out)
    {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        // A text of length zero still gets an allocated string, so null here means that the
        // allocation failed. The caller frees the result.
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    static HRESULT Keep(std::u16string& text, const OLECHAR* value)
    {
        // Null needs its own case, since a std::u16string cannot be assigned from a null pointer.
        text = value != nullptr ? value : u"";
        return S_OK;
    }

    // Starts at one: the reference that CreateErrorInfo passes to its caller.
    std::atomic<ULONG> references_{1};
    GUID guid_ = GUID_NULL;
    std::u16string source_;
    std::u16string description_;
    std::u16string helpFile_;
    DWORD helpContext_ = 0;
};

} // namespace

WINOLEAUTAPI CreateErrorInfo(ICreateErrorInfo** pperrinfo)
{
    if (pperrinfo == nullptr) {
        return E_POINTER;
    }
    *pperrinfo = new ErrorObject();
    return S_OK;
}

namespace winsim {

int LiveErrorInfoObjects()
{
    return liveErrorObjects.load();
}

} // namespace winsim
