// A test's hold on one build of the CEP bridge stand-in: it opens the library file in a folder, keeps
// it loaded while it lives (so the books outlive the plug-in's own handles) and plays the panels and
// the host's windows through the library's test-side controls. The plug-in's handles of the same
// file share the library's state. Destruction resets that state.
#pragma once

#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlugPlugSim/Control.h"

namespace plugplugsim {

inline constexpr char kLibraryName[] = "PlugPlugOwl.dll";
inline constexpr char kWindowVisibilityChanged[] = "com.adobe.csxs.events.WindowVisibilityChanged";

// An event the plug-in dispatched, copied out of the bridge.
struct DispatchedEvent {
    std::string type;
    std::int32_t scope = 0;
    std::optional<std::string> appId;
    std::optional<std::string> extensionId;
    std::optional<std::string> data;
};

class Bridge {
public:
    // Throws std::runtime_error when the folder holds no loadable bridge library.
    explicit Bridge(const std::filesystem::path& folder)
    {
        const std::string file = (folder / kLibraryName).string();
        handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            throw std::runtime_error("cannot load " + file);
        }
        Resolve(reset_, "PlugPlugSimReset");
        Resolve(listenerCount_, "PlugPlugSimListenerCount");
        Resolve(openCount_, "PlugPlugSimOpenExtensionCount");
        Resolve(isOpen_, "PlugPlugSimIsExtensionOpen");
        Resolve(failExtensionCalls_, "PlugPlugSimFailExtensionCalls");
        Resolve(send_, "PlugPlugSimSend");
        Resolve(dispatchedCount_, "PlugPlugSimDispatchedCount");
        Resolve(dispatchedEvent_, "PlugPlugSimDispatchedEvent");
        Resolve(waitForDispatched_, "PlugPlugSimWaitForDispatched");
        Resolve(forgetDispatched_, "PlugPlugSimForgetDispatched");
        reset_();
    }

    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    ~Bridge()
    {
        reset_();
        dlclose(handle_);
    }

    int ListenerCount(const char* type = nullptr) const { return listenerCount_(type); }
    int ListenerCount(const std::string& type) const { return listenerCount_(type.c_str()); }
    int OpenExtensionCount() const { return openCount_(); }
    bool IsExtensionOpen(const std::string& extensionId) const { return isOpen_(extensionId.c_str()) != 0; }
    void FailExtensionCalls(PlugPlugErrorCode code) { failExtensionCalls_(code); }

    // Sends an event as a panel or the host would; null texts stay null. Returns the listeners run.
    int Send(const char* type, const char* extensionId, const char* data, const char* appId = nullptr)
    {
        const CsxsEvent event{type, kCsxsEventScopeApplication, appId, extensionId, data};
        return send_(&event);
    }
    int Send(const CsxsEvent& event) { return send_(&event); }

    // The host's window of a panel was shown ("true") or hidden ("false").
    int SendWindowVisibility(const char* extensionId, const char* data)
    {
        return Send(kWindowVisibilityChanged, extensionId, data);
    }

    std::vector<DispatchedEvent> Dispatched() const
    {
        std::vector<DispatchedEvent> events;
        const std::int32_t count = dispatchedCount_();
        for (std::int32_t n = 0; n < count; ++n) {
            CsxsEvent event{};
            if (dispatchedEvent_(n, &event) != 0) {
                break;
            }
            events.push_back(
                {event.type, event.scope, Copy(event.appId), Copy(event.extensionId), Copy(event.data)});
        }
        return events;
    }

    // Empties the record of dispatched events; registrations and open panels stay.
    void ForgetDispatched() { forgetDispatched_(); }

    // The dispatched events of one type, oldest first.
    std::vector<DispatchedEvent> Dispatched(const std::string& type) const
    {
        std::vector<DispatchedEvent> events;
        for (DispatchedEvent& event : Dispatched()) {
            if (event.type == type) {
                events.push_back(std::move(event));
            }
        }
        return events;
    }

    // How many events were dispatched so far: the point to wait from.
    std::size_t DispatchedCount() const { return static_cast<std::size_t>(dispatchedCount_()); }
    // The first event of the type dispatched at or after position from, waiting for one (from the
    // Live Link worker, say) until the timeout has passed; none then.
    std::optional<DispatchedEvent> WaitForDispatched(const std::string& type, std::size_t from,
                                                     std::chrono::milliseconds timeout) const
    {
        const std::int32_t n = waitForDispatched_(type.c_str(), static_cast<std::int32_t>(from),
                                                  static_cast<std::int32_t>(timeout.count()));
        CsxsEvent event{};
        if (n < 0 || dispatchedEvent_(n, &event) != 0) {
            return std::nullopt;
        }
        return DispatchedEvent{event.type, event.scope, Copy(event.appId), Copy(event.extensionId),
                               Copy(event.data)};
    }

private:
    template <typename Fn> void Resolve(Fn& entry, const char* name)
    {
        void* symbol = dlsym(handle_, name);
        if (symbol == nullptr) {
            dlclose(handle_);
            throw std::runtime_error(std::string("bridge control missing: ") + name);
        }
        entry = reinterpret_cast<Fn>(symbol);
    }

    static std::optional<std::string> Copy(const char* text)
    {
        return text == nullptr ? std::nullopt : std::optional<std::string>(text);
    }

    void* handle_ = nullptr;
    decltype(&PlugPlugSimReset) reset_ = nullptr;
    decltype(&PlugPlugSimListenerCount) listenerCount_ = nullptr;
    decltype(&PlugPlugSimOpenExtensionCount) openCount_ = nullptr;
    decltype(&PlugPlugSimIsExtensionOpen) isOpen_ = nullptr;
    decltype(&PlugPlugSimFailExtensionCalls) failExtensionCalls_ = nullptr;
    decltype(&PlugPlugSimSend) send_ = nullptr;
    decltype(&PlugPlugSimDispatchedCount) dispatchedCount_ = nullptr;
    decltype(&PlugPlugSimDispatchedEvent) dispatchedEvent_ = nullptr;
    decltype(&PlugPlugSimWaitForDispatched) waitForDispatched_ = nullptr;
    decltype(&PlugPlugSimForgetDispatched) forgetDispatched_ = nullptr;
};

} // namespace plugplugsim
