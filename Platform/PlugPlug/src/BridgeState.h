// The bridge's books: open extensions, listener registrations and the events the plug-in
// dispatched, shared by the entry points and the test-side controls. [thread-safe]: the plug-in
// dispatches from its Live Link worker while the main thread registers and sends.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PlugPlug.h"

namespace plugplug {

class BridgeState {
public:
    static BridgeState& Instance();

    PlugPlugErrorCode LoadExtension(const char* extensionId);
    PlugPlugErrorCode UnloadExtension(const char* extensionId);
    PlugPlugErrorCode AddListener(const char* type, CsxsEventListenerFn listener, void* context);
    PlugPlugErrorCode RemoveListener(const char* type, CsxsEventListenerFn listener, void* context);
    PlugPlugErrorCode Record(const CsxsEvent* event);

    void Reset();
    std::int32_t ListenerCount(const char* type) const;
    std::int32_t OpenExtensionCount() const;
    bool IsExtensionOpen(const char* extensionId) const;
    void FailExtensionCalls(PlugPlugErrorCode code);
    // [main-thread] Listeners run without the lock held, so they may register, remove and dispatch.
    std::int32_t Deliver(const CsxsEvent* event);
    std::int32_t DispatchedCount() const;
    void ForgetDispatched();
    bool DispatchedEvent(std::int32_t n, CsxsEvent* event) const;
    // The position of the first event of the type dispatched at or after position from, waiting
    // for it until the timeout has passed; -1 then.
    std::int32_t WaitForDispatched(const char* type, std::int32_t from,
                                   std::chrono::milliseconds timeout) const;

private:
    struct Registration {
        std::uint64_t id;
        std::string type;
        CsxsEventListenerFn listener;
        void* context;
    };
    struct RecordedEvent {
        std::string type;
        std::int32_t scope;
        std::optional<std::string> appId;
        std::optional<std::string> extensionId;
        std::optional<std::string> data;
    };

    bool IsRegistered(std::uint64_t id) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable dispatchedMore_;
    std::set<std::string> openExtensions_;
    std::vector<Registration> registrations_;
    std::uint64_t nextId_ = 1;
    // A deque keeps every record in place, so texts handed out stay valid while more arrive.
    std::deque<RecordedEvent> dispatched_;
    PlugPlugErrorCode extensionFault_ = kPlugPlugErrorCodeSuccess;
};

} // namespace plugplug
