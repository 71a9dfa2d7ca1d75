// The one place where every suite operation enters the host: it finds the active host, counts the
// call, applies the faults a test injected for (suite, position), and turns an exception inside
// the host into a result code, since nothing may unwind into the plug-in's C calls.
//
//   ResultCall<kAIMenuSuite, 16, &CheckItem>::Entry   an operation that returns a result code
//   ValueCall<kAIUnicodeStringSuite, 16, &Length>::Entry   one that returns a value (counted only)
//
// The implementation takes the HostState first, then the operation's own arguments.
#pragma once

#include <new>

#include "ActiveHost.h"
#include "HostState.h"

namespace sim {

template <const char* Suite, int Position, auto Operation> struct ResultCall;

template <const char* Suite, int Position, typename... Args, AIErr (*Operation)(HostState&, Args...)>
struct ResultCall<Suite, Position, Operation> {
    static AIErr Entry(Args... args) noexcept
    {
        HostState* host = ActiveHost();
        if (host == nullptr) {
            return kCantHappenErr;
        }
        CallTable::Scope call(host->calls, {Suite, Position});
        try {
            if (AIErr injected = host->calls.Enter(Suite, Position); injected != kNoErr) {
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
        CallTable::Scope call(host->calls, {Suite, Position});
        try {
            host->calls.Enter(Suite, Position);
            return Operation(*host, args...);
        } catch (...) {
            return Result();
        }
    }
};

} // namespace sim
