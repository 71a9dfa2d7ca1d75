#include "shell/ExceptionResult.h"

#include <new>

#include "AIError.h"

ASErr ResultOfCurrentException() noexcept
{
    try {
        throw;
    } catch (const ai::Error& error) {
        // An error that carries no code must still reach the host as a failure.
        return error.code() != kNoErr ? error.code() : kCantHappenErr;
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryErr;
    } catch (...) {
        return kCantHappenErr;
    }
}
