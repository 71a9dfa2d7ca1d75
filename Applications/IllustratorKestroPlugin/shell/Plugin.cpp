// Plugin: construction, the framework's start-up, shut-down, unload and reload, the lock, the name
// and the error filter. The dispatcher is in PluginDispatch.cpp.
#include "shell/Plugin.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "base/Suites.h"
#include "shell/ErrorReport.h"
#include "shell/SuiteAcquirer.h"

namespace {

// Creates the suite holder without throwing and keeps it only when every suite was acquired.
ASErr AcquireSuiteHolder(std::unique_ptr<SuiteAcquirer>& suites)
{
    if (suites == nullptr) {
        suites.reset(new (std::nothrow) SuiteAcquirer);
        if (suites == nullptr) {
            return kOutOfMemoryErr;
        }
    }
    // The holder counts as the only one whatever its acquisition said, so that deleting a failed
    // holder releases what it did acquire.
    SuiteAcquirer::useCount = 1;
    if (ASErr error = suites->error; error != kNoErr) {
        suites.reset();
        return error;
    }
    return kNoErr;
}

ASErr AddFrameworkNotifier(SPPluginRef self, const char* pluginName, const char* format, const char* type,
                           AINotifierHandle* notifier)
{
    // A name that does not fit is cut to the buffer; an encoding failure leaves it empty.
    char notifierName[256];
    if (std::snprintf(notifierName, sizeof notifierName, format, pluginName) < 0) {
        notifierName[0] = '\0';
    }
    return sAINotifier->AddNotifier(self, notifierName, type, notifier);
}

} // namespace

Plugin::Plugin(SPPluginRef reference) noexcept : pluginRef(reference), name{}
{
    std::strncpy(name, "Plugin", sizeof name);
}

Plugin::Plugin(Plugin&& survivor) noexcept
    : pluginRef(survivor.pluginRef), name{}, suites(std::move(survivor.suites)),
      lockCount(survivor.lockCount), accessRef(survivor.accessRef), lastError(survivor.lastError),
      errorWindowSeconds(survivor.errorWindowSeconds),
      suppressDuplicateErrors(survivor.suppressDuplicateErrors), lastErrorTime(survivor.lastErrorTime),
      appStartedNotifier(survivor.appStartedNotifier), appShutdownNotifier(survivor.appShutdownNotifier)
{
    std::memcpy(name, survivor.name, sizeof name);
}

Plugin::~Plugin() = default;

void Plugin::HandleError(ASErr code, const char*, const char*, SPMessageData*)
{
    if (IsSilentError(code)) {
        return;
    }
    const ai_int64 now = static_cast<ai_int64>(std::time(nullptr));
    if (code == lastError && suppressDuplicateErrors != 0 && now < lastErrorTime + errorWindowSeconds) {
        return;
    }
    lastError = code;
    lastErrorTime = now;
    DefaultErrorReport(code);
}

ASErr Plugin::SetLocked(bool lock)
{
    if (lock) {
        Lock();
    } else {
        Unlock();
    }
    return kNoErr;
}

void Plugin::Lock() noexcept
{
    if (++lockCount == 1) {
        sSPAccess->AcquirePlugin(pluginRef, &accessRef);
    }
}

void Plugin::Unlock() noexcept
{
    if (lockCount <= 0) {
        lockCount = 0;
        return;
    }
    // Without the access suite (after an unload) the reference cannot be given back; it stays.
    if (--lockCount == 0 && accessRef != nullptr && sSPAccess != nullptr) {
        sSPAccess->ReleasePlugin(accessRef);
        accessRef = nullptr;
    }
}

ASErr Plugin::OnStartup(SPInterfaceMessage* message)
{
    SetGlobalInstance(this);
    if (ASErr result = AcquireSuiteHolder(suites); result != kNoErr) {
        return result;
    }
    SPPluginRef self = message->d.self;
    if (ASErr result = sSPPlugins->SetPluginName(self, name); result != kNoErr) {
        return result;
    }
    if (ASErr result = AddFrameworkNotifier(self, name, "%s App Started Notifier",
                                            kAIApplicationStartedNotifier, &appStartedNotifier);
        result != kNoErr) {
        return result;
    }
    if (ASErr result = AddFrameworkNotifier(self, name, "%s Application Shutdown Notifier",
                                            kAIApplicationShutdownNotifier, &appShutdownNotifier);
        result != kNoErr) {
        return result;
    }
    if (ASErr result = FinishStartup(); result != kNoErr) {
        return result;
    }
    AfterLoad();
    Lock();
    return kNoErr;
}

ASErr Plugin::OnShutdown(SPInterfaceMessage*)
{
    suites.reset();
    SetGlobalInstance(nullptr);
    return kNoErr;
}

ASErr Plugin::OnUnload(SPAccessMessage*)
{
    BeforeUnload();
    SetGlobalInstance(nullptr);
    suites.reset();
    return kNoErr;
}

ASErr Plugin::OnReload(SPAccessMessage*)
{
    SetGlobalInstance(this);
    if (ASErr result = AcquireSuiteHolder(suites); result != kNoErr) {
        // Without suites the object is as unloaded: nothing may reach it through the global.
        SetGlobalInstance(nullptr);
        return result;
    }
    AfterLoad();
    return kNoErr;
}

std::size_t Plugin::CopyName(char* buffer, unsigned max)
{
    std::strncpy(buffer, name, max);
    const std::size_t length = std::strlen(name);
    // strncpy leaves the copy unterminated also when the name fills the buffer exactly.
    if (length >= max) {
        buffer[max] = '\0';
    }
    return length;
}

ASErr Plugin::AcquireMissingSuites()
{
    if (suites != nullptr) {
        suites->AcquireOptionalSuites();
    }
    return kNoErr;
}
