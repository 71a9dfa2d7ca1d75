// Completes: runs a worker operation's CAD calls and tells whether they finished. Whatever they
// raise is caught here, so the exception, and the CAD's error object it holds, are gone before the
// caller drops the link and leaves COM. [worker-thread]
#pragma once

template <typename Calls> bool Completes(Calls&& calls) noexcept
{
    try {
        calls();
        return true;
    } catch (...) {
        return false;
    }
}
