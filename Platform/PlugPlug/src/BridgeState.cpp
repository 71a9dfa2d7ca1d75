/*
 * Keeps one process-wide set of books behind a single mutex: open extension ids, listener
 * registrations and copies of dispatched events. Events travel two separate ways: Record stores
 * what is dispatched for later reading or waiting and calls no listener, while Deliver calls the
 * registered listeners and stores nothing. Calls lock for themselves, and the mutex is not
 * recursive, so no method may call another that locks while holding it.
 */
#include "BridgeState.h"

#include <algorithm>

namespace plugplug {

namespace {

std::optional<std::string> CopyOf(const char* text)
{
    return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

// Returns a pointer into the stored string, so it lasts only as long as the record does. A field
// that was null comes back as null, distinct from an empty text.
const char* TextOf(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

} // namespace

BridgeState& BridgeState::Instance()
{
    static BridgeState state;
    return state;
}

PlugPlugErrorCode BridgeState::LoadExtension(const char* extensionId)
{
    // Tested before the injected fault, so a null id answers the bad-parameter code even while a
    // fault is set.
    if (extensionId == nullptr) {
        return kPlugPlugErrorCodeBadParameter;
    }
    std::lock_guard lock(mutex_);
    if (extensionFault_ != kPlugPlugErrorCodeSuccess) {
        return extensionFault_;
    }
    // A set holds each id once: loading the same id twice counts as one open extension, and one
    // unload closes it.
    openExtensions_.insert(extensionId);
    return kPlugPlugErrorCodeSuccess;
}

PlugPlugErrorCode BridgeState::UnloadExtension(const char* extensionId)
{
    if (extensionId == nullptr) {
        return kPlugPlugErrorCodeBadParameter;
    }
    std::lock_guard lock(mutex_);
    if (extensionFault_ != kPlugPlugErrorCodeSuccess) {
        return extensionFault_;
    }
    // Closing a panel the user already closed is not an error.
    openExtensions_.erase(extensionId);
    return kPlugPlugErrorCodeSuccess;
}

PlugPlugErrorCode BridgeState::AddListener(const char* type, CsxsEventListenerFn listener, void* context)
{
    if (type == nullptr || listener == nullptr) {
        return kPlugPlugErrorCodeBadParameter;
    }
    std::lock_guard lock(mutex_);
    // Equal registrations are kept side by side, told apart only by id. Appending keeps
    // registration order, which Deliver follows.
    registrations_.push_back({nextId_++, type, listener, context});
    return kPlugPlugErrorCodeSuccess;
}

PlugPlugErrorCode BridgeState::RemoveListener(const char* type, CsxsEventListenerFn listener, void* context)
{
    if (type == nullptr || listener == nullptr) {
        return kPlugPlugErrorCodeBadParameter;
    }
    std::lock_guard lock(mutex_);
    // Type, listener and context must all match, and only the earliest match goes. After adding
    // the same three twice, one removal leaves one registration.
    auto found = std::find_if(registrations_.begin(), registrations_.end(), [&](const Registration& entry) {
        return entry.type == type && entry.listener == listener && entry.context == context;
    });
    if (found == registrations_.end()) {
        return kPlugPlugErrorCodeNotFound;
    }
    registrations_.erase(found);
    return kPlugPlugErrorCodeSuccess;
}

PlugPlugErrorCode BridgeState::Record(const CsxsEvent* event)
{
    if (event == nullptr || event->type == nullptr) {
        return kPlugPlugErrorCodeBadParameter;
    }
    // The texts are copied before the lock is taken, so the caller's pointers are needed only
    // during this call.
    RecordedEvent copy{event->type, event->scope, CopyOf(event->appId), CopyOf(event->extensionId),
                       CopyOf(event->data)};
    std::lock_guard lock(mutex_);
    dispatched_.push_back(std::move(copy));
    // Waiters may be looking for different types, so all of them are woken to check.
    dispatchedMore_.notify_all();
    return kPlugPlugErrorCodeSuccess;
}

void BridgeState::Reset()
{
    std::lock_guard lock(mutex_);
    openExtensions_.clear();
    registrations_.clear();
    dispatched_.clear();
    // nextId_ is not rewound, so a registration made after a reset can't pass for an older one
    // that a running Deliver still has in its list.
    extensionFault_ = kPlugPlugErrorCodeSuccess;
}

std::int32_t BridgeState::ListenerCount(const char* type) const
{
    std::lock_guard lock(mutex_);
    if (type == nullptr) {
        return static_cast<std::int32_t>(registrations_.size());
    }
    return static_cast<std::int32_t>(
        std::count_if(registrations_.begin(), registrations_.end(),
                      [type](const Registration& entry) { return entry.type == type; }));
}

std::int32_t BridgeState::OpenExtensionCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<std::int32_t>(openExtensions_.size());
}

bool BridgeState::IsExtensionOpen(const char* extensionId) const
{
    std::lock_guard lock(mutex_);
    // The null test must come first, since building the set's string key from null is undefined.
    return extensionId != nullptr && openExtensions_.count(extensionId) != 0;
}

void BridgeState::FailExtensionCalls(PlugPlugErrorCode code)
{
    std::lock_guard lock(mutex_);
    extensionFault_ = code;
}

bool BridgeState::IsRegistered(std::uint64_t id) const
{
    std::lock_guard lock(mutex_);
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [id](const Registration& entry) { return entry.id == id; });
}

std::int32_t BridgeState::Deliver(const CsxsEvent* event)
{
    if (event == nullptr || event->type == nullptr) {
        return 0;
    }
    // Listeners run from a copy, since they may change registrations_ while the loop is going. One
    // added during the delivery is not called for this event.
    std::vector<Registration> targets;
    {
        std::lock_guard lock(mutex_);
        std::copy_if(registrations_.begin(), registrations_.end(), std::back_inserter(targets),
                     [event](const Registration& entry) { return entry.type == event->type; });
    }
    std::int32_t called = 0;
    for (const Registration& target : targets) {
        // Looked up again by id just before each call. With targets 1, 2 and 3, if listener 1
        // removes 2, then 3 still runs and the result is 2.
        if (!IsRegistered(target.id)) {
            continue;
        }
        target.listener(event, target.context);
        ++called;
    }
    return called;
}

std::int32_t BridgeState::DispatchedCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<std::int32_t>(dispatched_.size());
}

void BridgeState::ForgetDispatched()
{
    std::lock_guard lock(mutex_);
    dispatched_.clear();
}

bool BridgeState::DispatchedEvent(std::int32_t n, CsxsEvent* event) const
{
    std::lock_guard lock(mutex_);
    if (event == nullptr || n < 0 || static_cast<std::size_t>(n) >= dispatched_.size()) {
        return false;
    }
    // The caller gets pointers into this record, so ForgetDispatched ends their validity just as
    // Reset does.
    const RecordedEvent& recorded = dispatched_[static_cast<std::size_t>(n)];
    *event = {recorded.type.c_str(), recorded.scope, TextOf(recorded.appId), TextOf(recorded.extensionId),
              TextOf(recorded.data)};
    return true;
}

std::int32_t BridgeState::WaitForDispatched(const char* type, std::int32_t from,
                                            std::chrono::milliseconds timeout) const
{
    if (type == nullptr || from < 0) {
        return -1;
    }
    std::unique_lock lock(mutex_);
    auto next = static_cast<std::size_t>(from);
    // The predicate runs under the lock, first before any waiting, so a match already recorded
    // returns at once. next keeps its place between wake-ups: from 2 with three records, index 2
    // is checked once and later wake-ups start at 3.
    const bool found = dispatchedMore_.wait_for(lock, timeout, [&] {
        for (; next < dispatched_.size(); ++next) {
            if (dispatched_[next].type == type) {
                return true;
            }
        }
        return false;
    });
    return found ? static_cast<std::int32_t>(next) : -1;
}

} // namespace plugplug
