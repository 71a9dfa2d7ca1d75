// The common part of the server's objects: COM's reference rules over the books of the core, the
// apartment of the thread that created the application, and the gate every call passes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "Core.h"
#include "OleAuto.h"

namespace kestrocad::detail {

class ObjectBase {
public:
    ObjectBase(Core& core, std::thread::id apartment, int generation, const char* interfaceName,
               std::string label);
    virtual ~ObjectBase() = default;
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;

    Core& core;
    const std::thread::id apartment;
    const int generation;
    const char* const interfaceName;
    const std::string label;
    // A new object carries the reference of the one it is handed to. [any-thread]
    std::atomic<ULONG> references{1};

protected:
    // Whether the object offers the interface now; asked under the core's lock.
    virtual bool Offers(REFIID) const { return true; }

    // QueryInterface: IUnknown and ISupportErrorInfo are answered on the caller's side, as a
    // proxy does; any other interface is a call to the server.
    HRESULT Query(REFIID riid, void** ppvObject, IUnknown* found);

    // An operation that hands out an Out: *out starts as Out{} and body(*out) fills it, under the
    // core's lock; a body that fails hands out nothing. [any-thread; the gate refuses all but the object's
    // own]
    template <typename Out, typename Body>
    HRESULT Hand(Operation operation, Out* out, Body&& body, std::string arguments = {})
    {
        // Out parameters read null on every failure, as a proxy leaves them.
        if (out != nullptr) {
            *out = Out{};
        }
        std::unique_lock lock(core.mutex);
        core.WaitIfHeld(lock, operation);
        const Verdict verdict = core.Admit(*this, operation);
        HRESULT hr = verdict.result;
        if (SUCCEEDED(hr) && out == nullptr) {
            hr = E_POINTER;
        } else if (SUCCEEDED(hr) && !verdict.handOutNull) {
            hr = body(*out);
        }
        core.Record(operation, hr, std::move(arguments));
        lock.unlock();
        return Finish(operation, hr);
    }

    // An operation that hands out nothing.
    template <typename Body> HRESULT Perform(Operation operation, Body&& body, std::string arguments = {})
    {
        std::unique_lock lock(core.mutex);
        core.WaitIfHeld(lock, operation);
        HRESULT hr = core.Admit(*this, operation).result;
        if (SUCCEEDED(hr)) {
            hr = body();
        }
        core.Record(operation, hr, std::move(arguments));
        lock.unlock();
        return Finish(operation, hr);
    }

    // A new object of this object's apartment and generation, with one reference for the caller.
    // [under the core's lock]
    template <typename T, typename... Args> T* New(Args&&... args)
    {
        auto object = std::make_unique<T>(core, apartment, generation, std::forward<Args>(args)...);
        T* made = object.get();
        core.Keep(std::move(object));
        return made;
    }

    ULONG Acquire() { return core.Acquire(*this); }
    ULONG Relinquish() { return core.Relinquish(*this); }

private:
    // A failed call leaves an error object that names the operation.
    static HRESULT Finish(Operation operation, HRESULT hr);
};

// An object offering the interfaces of Bindings (each a _com_IIID) and ISupportErrorInfo.
template <typename... Bindings>
class Object : public Bindings::Interface..., public ISupportErrorInfo, public ObjectBase {
public:
    using ObjectBase::ObjectBase;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override
    {
        IUnknown* found = nullptr;
        if (IsEqualIID(riid, IID_IUnknown)) {
            found = static_cast<ISupportErrorInfo*>(this);
        } else if (IsEqualIID(riid, IID_ISupportErrorInfo)) {
            found = static_cast<ISupportErrorInfo*>(this);
        } else {
            ((found == nullptr && IsEqualIID(riid, Bindings::GetIID())
                  ? void(found = static_cast<typename Bindings::Interface*>(this))
                  : void()),
             ...);
        }
        return Query(riid, ppvObject, found);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Acquire(); }
    ULONG STDMETHODCALLTYPE Release() override { return Relinquish(); }

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override
    {
        return (IsEqualIID(riid, Bindings::GetIID()) || ...) ? S_OK : S_FALSE;
    }
};

// Hands out a text as a new COM string; none gives null.
HRESULT GiveText(const Text& text, BSTR& out);
// The UTF-8 of a COM string the client passed; null reads as empty. None for a text with an
// unpaired surrogate, which names no setting and no file.
std::optional<std::string> TakeText(const OLECHAR* text);
// The position (0-based) of a collection's item for the 1-based index the client passed.
HRESULT ItemPosition(const VARIANT& index, std::size_t count, std::size_t& position);
std::string Quoted(const std::string& text);

} // namespace kestrocad::detail
