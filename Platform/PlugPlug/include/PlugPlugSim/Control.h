// Test-side controls of the CEP bridge stand-in, exported from the same library as the entry
// points. Not part of the bridge's interface; product code never includes this. Tests reach these
// through PlugPlugSim/Bridge.h, which resolves them from the library file they choose.
#pragma once

#include <cstdint>

#include "PlugPlug.h"

#define PLUGPLUGSIM_API extern "C" __attribute__((visibility("default")))

// Forgets every registration, open extension, dispatched event and injected fault.
PLUGPLUGSIM_API void PlugPlugSimReset();

// Registrations for the type; all registrations when type is null. [thread-safe]
PLUGPLUGSIM_API std::int32_t PlugPlugSimListenerCount(const char* type);

// Extensions currently open, and whether the one with this id is. [thread-safe]
PLUGPLUGSIM_API std::int32_t PlugPlugSimOpenExtensionCount();
PLUGPLUGSIM_API std::int32_t PlugPlugSimIsExtensionOpen(const char* extensionId);

// Every later load and unload answers code without opening or closing anything; 0 restores the
// normal behaviour. [thread-safe]
PLUGPLUGSIM_API void PlugPlugSimFailExtensionCalls(PlugPlugErrorCode code);

// Acts as a panel or as the host's window: calls every listener registered for the event's type, in
// registration order, on the calling thread, which must be the host's main thread. A registration
// removed by an earlier listener of the same delivery is not called. Returns how many listeners ran.
PLUGPLUGSIM_API std::int32_t PlugPlugSimSend(const CsxsEvent* event);

// Events that reached "PlugPlugDispatchEvent", oldest first. The texts of a copied record stay valid
// until the next reset; a null field was null when dispatched. 0 when n is in range. [thread-safe]
PLUGPLUGSIM_API std::int32_t PlugPlugSimDispatchedCount();
// Forgets the dispatched events only, so a long test keeps its books small. [thread-safe]
PLUGPLUGSIM_API void PlugPlugSimForgetDispatched();
PLUGPLUGSIM_API std::int32_t PlugPlugSimDispatchedEvent(std::int32_t n, CsxsEvent* event);
// The position of the first event of the type dispatched at or after position from, waiting for it
// (on the calling thread, while others dispatch) until the timeout has passed; -1 then.
// [thread-safe]
PLUGPLUGSIM_API std::int32_t PlugPlugSimWaitForDispatched(const char* type, std::int32_t from,
                                                          std::int32_t timeoutMilliseconds);
