// Owns a host file path handle and disposes of it on every way out of a scope. [main-thread]
#pragma once

#include "AIShellSuites.h"

extern "C" AIFilePathSuite* sAIFilePath;

class ScopedFilePath {
public:
    ScopedFilePath() = default;
    ScopedFilePath(const ScopedFilePath&) = delete;
    ScopedFilePath& operator=(const ScopedFilePath&) = delete;
    ~ScopedFilePath()
    {
        if (handle_ != nullptr && sAIFilePath != nullptr) {
            sAIFilePath->DisposeFilePath(handle_);
        }
    }

    AIFilePathHandle get() const noexcept { return handle_; }
    // For a host call that hands out a path; the path must still be empty.
    AIFilePathHandle* out() noexcept { return &handle_; }

private:
    AIFilePathHandle handle_ = nullptr;
};
