// The one place where every suite operation enters the host: it finds the active host, refuses a
// call from another thread than the host's, counts the call, applies the faults a test injected
// for it, and turns an exception inside the host into a result code, since nothing may unwind into
// the plug-in's C calls. [any-thread; served on the host's main thread only]
//
//   ResultCall<kAIMenuSuite, 16, &CheckItem>::Entry          an operation that returns a result code
//   ReleaseCall<kAIUnicodeStringSuite, 3, &Destroy>::Entry   one that also gives a host object back
//   ValueCall<kAIUnicodeStringSuite, 16, &Length>::Entry     one that returns a value (counted only)
//
// The implementation takes the HostState first, then the operation's own arguments.
#pragma once

#include <new>

#include "ActiveHost.h"
#include "CallSites.h"
#include "HostState.h"

namespace sim {

// The operation's number, interned on its first call.
template <const char* Suite, int Position, CallKind Kind> CallId CallIdOf()
{
    static const CallId id = InternCall(Suite, Position, Kind);
    return id;
}

template <const char* Suite, int Position, auto Operation, CallKind Kind = CallKind::Result>
struct ResultCall;

template <const char* Suite, int Position, CallKind Kind, typename... Args,
          AIErr (*Operation)(HostState&, Args...)>
struct ResultCall<Suite, Position, Operation, Kind> {
    static AIErr Entry(Args... args) noexcept
    {
        HostState* host = ActiveHost();
        if (host == nullptr) {
            return kCantHappenErr;
        }
        const CallId id = CallIdOf<Suite, Position, Kind>();
        if (!host->threads.OnMainThread()) {
            host->threads.Book(id);
            return kCantHappenErr;
        }
        CallTable::Scope call(host->calls, id);
        try {
            if (AIErr injected = host->calls.Enter(id, Kind); injected != kNoErr) {
                return injected;
            }
            return Operation(*host, args...);
        } catch (const std::bad_alloc&) {
            return kOutOfMemoryErr;
        } catch (...) {
            return kCantHappenErr;
        }
    }
};

template <const char* Suite, int Position, auto Operation>
using ReleaseCall = ResultCall<Suite, Position, Operation, CallKind::Release>;

template <const char* Suite, int Position, auto Operation> struct ValueCall;

template <const char* Suite, int Position, typename Result, typename... Args,
          Result (*Operation)(HostState&, Args...)>
struct ValueCall<Suite, Position, Operation> {
    static Result Entry(Args... args) noexcept
    {
        HostState* host = ActiveHost();
        if (host == nullptr) {
            return Result();
        }
        const CallId id = CallIdOf<Suite, Position, CallKind::Value>();
        if (!host->threads.OnMainThread()) {
            host->threads.Book(id);
            return Result();
        }
        CallTable::Scope call(host->calls, id);
        try {
            host->calls.Enter(id, CallKind::Value);
            return Operation(*host, args...);
        } catch (...) {
            return Result();
        }
    }
};

} // namespace sim
