// SuiteAcquirer: the holder of the acquired host suites. Constructing it acquires the basic and
// listed suites into their global pointers (base/Suites.h); destroying it gives them back.
// [main-thread]: acquisition and release happen inside start-up, reload, unload and shut-down.
#pragma once

#include "AITypes.h"

class SuiteAcquirer {
public:
    // Never throws; the outcome is in `error`.
    SuiteAcquirer() noexcept;
    // Runs ReleaseSuites.
    ~SuiteAcquirer();
    SuiteAcquirer(const SuiteAcquirer&) = delete;
    SuiteAcquirer& operator=(const SuiteAcquirer&) = delete;

    // Acquires the basic and listed suites, unless another holder already holds them.
    static ASErr AcquireSuites() noexcept;
    // Gives the suites back once the last holder lets go.
    ASErr ReleaseSuites() noexcept;
    // Acquires the optional suites not held yet; called on every message.
    void AcquireOptionalSuites() noexcept;

    ai_int32 error;             // result of AcquireSuites; 0 when every suite was acquired
    ai_uint16 optionalCount;    // optional rows after the listed table's terminator
    ai_uint16 listedCount;      // listed rows before the terminator
    ai_uint16 optionalAcquired; // optional suites acquired so far

    // Holders sharing the acquired suites; one at a time in this program.
    static ai_uint16 useCount;
};
