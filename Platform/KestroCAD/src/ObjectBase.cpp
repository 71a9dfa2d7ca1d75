/*
 * Answers interface queries, leaves COM error objects for failed calls, and converts texts and
 * indexes between COM and the model. Object::QueryInterface picks the pointer and Query decides
 * whether to hand it out, mostly by way of Hand. Hand and Perform call Finish last, after the
 * core's lock is released.
 */
#include "ObjectBase.h"

#include <cstdio>

#include "Text.h"
#include "WindowsStandIn/TextEncoding.h"

namespace kestrocad::detail {

ObjectBase::ObjectBase(Core& core_, std::thread::id apartment_, int generation_, const char* interfaceName_,
                       std::string label_)
    : core(core_), apartment(apartment_), generation(generation_), interfaceName(interfaceName_),
      label(std::move(label_))
{
}

HRESULT ObjectBase::Query(REFIID riid, void** ppvObject, IUnknown* found)
{
    if (ppvObject == nullptr) {
        return E_POINTER;
    }
    *ppvObject = nullptr;
    // These two skip the gate, so they are neither logged nor open to staged failures. Acquire
    // returning 0 means that no reference could be taken.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISupportErrorInfo)) {
        if (Acquire() == 0) {
            return RPC_E_DISCONNECTED;
        }
        *ppvObject = found;
        return S_OK;
    }
    IUnknown* offered = nullptr;
    const HRESULT hr = Hand(
        Operation::IUnknown_QueryInterface, &offered,
        [&](IUnknown*& out) {
            if (found == nullptr || !Offers(riid)) {
                return E_NOINTERFACE;
            }
            // The pointer handed out must carry its own reference, which the client releases. A
            // staged null skips this body, so nothing is counted for it.
            ++references;
            out = found;
            return S_OK;
        },
        InterfaceNameOf(riid));
    *ppvObject = offered;
    return hr;
}

HRESULT ObjectBase::Finish(Operation operation, HRESULT hr)
{
    if (FAILED(hr)) {
        ICreateErrorInfo* writer = nullptr;
        if (SUCCEEDED(CreateErrorInfo(&writer))) {
            char text[160];
            // For E_FAIL from a delete this reads "CadEntity::raw_Delete failed (0x80004005)".
            std::snprintf(text, sizeof text, "%s failed (0x%08X)", NameOf(operation),
                          static_cast<unsigned>(hr));
            std::u16string description = FromUtf8(text);
            std::u16string source = u"Kestro.Application";
            writer->SetDescription(description.data());
            writer->SetSource(source.data());
            IErrorInfo* info = nullptr;
            if (SUCCEEDED(writer->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
                SetErrorInfo(0, info);
                // SetErrorInfo holds a reference of its own, so this one is dropped.
                info->Release();
            }
            writer->Release();
        }
    }
    return hr;
}

// Missing and empty texts stay distinct: the first gives null, the second an allocated string of
// length zero. The receiver frees the string.
HRESULT GiveText(const Text& text, BSTR& out)
{
    if (!text) {
        out = nullptr;
        return S_OK;
    }
    const std::u16string units = FromUtf8(*text);
    out = SysAllocStringLen(units.data(), static_cast<UINT>(units.size()));
    return out != nullptr ? S_OK : E_OUTOFMEMORY;
}

std::optional<std::string> TakeText(const OLECHAR* text)
{
    return text == nullptr ? std::string() : winsim::Utf8OfUtf16(text);
}

// With three items, 1 gives position 0 and 3 gives 2, while 0 and 4 are bad indexes. Other integer
// types, such as VT_I2, are a type mismatch. On failure position is left untouched.
HRESULT ItemPosition(const VARIANT& index, std::size_t count, std::size_t& position)
{
    if (index.vt != VT_I4) {
        return DISP_E_TYPEMISMATCH;
    }
    if (index.lVal < 1 || static_cast<std::size_t>(index.lVal) > count) {
        return DISP_E_BADINDEX;
    }
    position = static_cast<std::size_t>(index.lVal) - 1;
    return S_OK;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace kestrocad::detail
