/*
 * Exposes the test controls as C functions that forward to the same BridgeState instance the entry
 * points use, so tests see what the plug-in did. Only result and timeout types are converted here;
 * locking and argument checks are left to BridgeState.
 */
#include "PlugPlugSim/Control.h"

#include "BridgeState.h"

using plugplug::BridgeState;

PLUGPLUGSIM_API void PlugPlugSimReset()
{
    BridgeState::Instance().Reset();
}

PLUGPLUGSIM_API std::int32_t PlugPlugSimListenerCount(const char* type)
{
    return BridgeState::Instance().ListenerCount(type);
}

PLUGPLUGSIM_API std::int32_t PlugPlugSimOpenExtensionCount()
{
    return BridgeState::Instance().OpenExtensionCount();
}

PLUGPLUGSIM_API std::int32_t PlugPlugSimIsExtensionOpen(const char* extensionId)
{
    return BridgeState::Instance().IsExtensionOpen(extensionId) ? 1 : 0;
}

PLUGPLUGSIM_API void PlugPlugSimFailExtensionCalls(PlugPlugErrorCode code)
{
    BridgeState::Instance().FailExtensionCalls(code);
}

PLUGPLUGSIM_API std::int32_t PlugPlugSimSend(const CsxsEvent* event)
{
    return BridgeState::Instance().Deliver(event);
}

// The count is also the position the next event will take: read 3 before an action, then wait from
// 3 to skip older events.
PLUGPLUGSIM_API std::int32_t PlugPlugSimDispatchedCount()
{
    return BridgeState::Instance().DispatchedCount();
}

PLUGPLUGSIM_API void PlugPlugSimForgetDispatched()
{
    BridgeState::Instance().ForgetDispatched();
}

PLUGPLUGSIM_API std::int32_t PlugPlugSimDispatchedEvent(std::int32_t n, CsxsEvent* event)
{
    // Success is 0 here, the reverse of PlugPlugSimIsExtensionOpen, where 1 means yes.
    return BridgeState::Instance().DispatchedEvent(n, event) ? 0 : 1;
}

PLUGPLUGSIM_API std::int32_t PlugPlugSimWaitForDispatched(const char* type, std::int32_t from,
                                                          std::int32_t timeoutMilliseconds)
{
    return BridgeState::Instance().WaitForDispatched(type, from,
                                                     std::chrono::milliseconds(timeoutMilliseconds));
}
