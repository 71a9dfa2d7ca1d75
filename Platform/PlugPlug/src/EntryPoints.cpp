// The five C entry points the plug-in resolves by name. Which of them a build exports is decided by
// its linker version script, so a test can load a bridge that lacks one.
#include <type_traits>

#include "BridgeState.h"
#include "PlugPlug.h"

#define PLUGPLUG_API extern "C" __attribute__((visibility("default")))

using plugplug::BridgeState;

PLUGPLUG_API PlugPlugErrorCode PlugPlugLoadExtension(const char* extensionId)
{
    return BridgeState::Instance().LoadExtension(extensionId);
}

PLUGPLUG_API PlugPlugErrorCode PlugPlugUnloadExtension(const char* extensionId)
{
    return BridgeState::Instance().UnloadExtension(extensionId);
}

PLUGPLUG_API PlugPlugErrorCode PlugPlugAddEventListener(const char* type, CsxsEventListenerFn listener,
                                                        void* context)
{
    return BridgeState::Instance().AddListener(type, listener, context);
}

PLUGPLUG_API PlugPlugErrorCode PlugPlugRemoveEventListener(const char* type, CsxsEventListenerFn listener,
                                                           void* context)
{
    return BridgeState::Instance().RemoveListener(type, listener, context);
}

// The panels live outside this process: a dispatched event is recorded for the test that plays them.
PLUGPLUG_API PlugPlugErrorCode PlugPlugDispatchEvent(const CsxsEvent* event)
{
    return BridgeState::Instance().Record(event);
}

static_assert(std::is_same_v<decltype(&PlugPlugLoadExtension), PlugPlugLoadExtensionFn>);
static_assert(std::is_same_v<decltype(&PlugPlugUnloadExtension), PlugPlugUnloadExtensionFn>);
static_assert(std::is_same_v<decltype(&PlugPlugAddEventListener), PlugPlugAddEventListenerFn>);
static_assert(std::is_same_v<decltype(&PlugPlugRemoveEventListener), PlugPlugRemoveEventListenerFn>);
static_assert(std::is_same_v<decltype(&PlugPlugDispatchEvent), PlugPlugDispatchEventFn>);
