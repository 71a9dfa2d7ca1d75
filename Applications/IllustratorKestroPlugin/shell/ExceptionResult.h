// Turns an exception into the result code the host receives, since no exception may unwind into
// the host. This is the one catch ladder; each exception kind that can arise while a message is
// handled gets its own rung.
#pragma once

#include <utility>

#include "AITypes.h"

// The code for the exception being handled; call it only inside a catch block.
ASErr ResultOfCurrentException() noexcept;

// Runs `work` and returns its result code, or the code of the exception that left it.
template <typename Work> ASErr GuardedResult(Work&& work) noexcept
{
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        return ResultOfCurrentException();
    }
}
