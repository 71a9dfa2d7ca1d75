// AppContextScope: the host's application context, pushed for the plug-in while the scope lives
// and popped with the same token when it ends, also when an exception passes. Without the
// AI Context Suite, or when the push fails, it does nothing: popping a context that was never
// pushed would end one the host pushed for itself. [main-thread]
#pragma once

#include "base/Suites.h"

class AppContextScope {
public:
    explicit AppContextScope(SPPluginRef plugin) noexcept
    {
        if (sAIContext != nullptr) {
            pushResult_ = sAIContext->PushAppContext(plugin, &token_);
            pushed_ = pushResult_ == kNoErr;
        }
    }
    ~AppContextScope() { Pop(); }
    AppContextScope(const AppContextScope&) = delete;
    AppContextScope& operator=(const AppContextScope&) = delete;

    // The host's answer to the push; 0 also without the suite.
    ASErr PushResult() const noexcept { return pushResult_; }

    // Pops the context now and gives the host's answer; 0 when nothing is pushed any more.
    ASErr Pop() noexcept
    {
        if (!pushed_ || sAIContext == nullptr) {
            return kNoErr;
        }
        pushed_ = false;
        return sAIContext->PopAppContext(token_);
    }

private:
    AIAppContextHandle token_ = nullptr;
    ASErr pushResult_ = kNoErr;
    bool pushed_ = false;
};
