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
            pushed_ = sAIContext->PushAppContext(plugin, &token_) == kNoErr;
        }
    }
    ~AppContextScope()
    {
        if (pushed_ && sAIContext != nullptr) {
            sAIContext->PopAppContext(token_);
        }
    }
    AppContextScope(const AppContextScope&) = delete;
    AppContextScope& operator=(const AppContextScope&) = delete;

private:
    AIAppContextHandle token_ = nullptr;
    bool pushed_ = false;
};
