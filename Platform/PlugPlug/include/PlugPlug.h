// The host's CEP bridge library, "PlugPlugOwl.dll", as a native plug-in sees it: the event record,
// the listener type, the result codes and the five C entry points. A plug-in never links to the
// bridge: it loads the library from the host application's folder and resolves the entry points by
// name into pointers of the types below.
#pragma once

#include <cstdint>

extern "C" {

using PlugPlugErrorCode = std::int32_t;

constexpr PlugPlugErrorCode kPlugPlugErrorCodeSuccess = 0;
constexpr PlugPlugErrorCode kPlugPlugErrorCodeUnknown = 1;
constexpr PlugPlugErrorCode kPlugPlugErrorCodeBadParameter = 2;
// No registration with the same type, listener and context; or no such extension.
constexpr PlugPlugErrorCode kPlugPlugErrorCodeNotFound = 3;
constexpr PlugPlugErrorCode kPlugPlugErrorCodeExtensionLoadFailed = 4;

constexpr std::int32_t kCsxsEventScopeGlobal = 0;
constexpr std::int32_t kCsxsEventScopeApplication = 1;

// One event between the host, its HTML panels and native listeners. Every text is NUL-terminated and
// owned by whoever hands the record over; it is valid only during that call.
struct CsxsEvent {
    const char* type;        // full event type, e.g. "com.adobe.csxs.events.WindowVisibilityChanged"
    std::int32_t scope;      // kCsxsEventScopeGlobal or kCsxsEventScopeApplication
    const char* appId;       // application id; may be null on received events
    const char* extensionId; // the sending or affected extension; may be null
    const char* data;        // event data; may be null on received events
};

// A native listener. [main-thread]: the bridge calls it on the host's main thread, with the context
// given when it was added, for each event of its type until the registration is removed.
using CsxsEventListenerFn = void (*)(const CsxsEvent* event, void* context);

// "PlugPlugLoadExtension": opens the extension (panel) with that id. [main-thread]
using PlugPlugLoadExtensionFn = PlugPlugErrorCode (*)(const char* extensionId);
// "PlugPlugUnloadExtension": closes it. [main-thread]
using PlugPlugUnloadExtensionFn = PlugPlugErrorCode (*)(const char* extensionId);
// "PlugPlugAddEventListener": one registration per call, also for a repeated triple. [main-thread]
using PlugPlugAddEventListenerFn = PlugPlugErrorCode (*)(const char* type, CsxsEventListenerFn listener,
                                                         void* context);
// "PlugPlugRemoveEventListener": ends one registration with the same three values. [main-thread]
using PlugPlugRemoveEventListenerFn = PlugPlugErrorCode (*)(const char* type, CsxsEventListenerFn listener,
                                                            void* context);
// "PlugPlugDispatchEvent": sends the event to the listeners of its type; nothing of the record is used
// after the call returns. [thread-safe]
using PlugPlugDispatchEventFn = PlugPlugErrorCode (*)(const CsxsEvent* event);

} // extern "C"
