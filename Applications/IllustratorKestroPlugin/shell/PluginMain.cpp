// PluginMain: creates the plug-in object on start-up, deletes it after shut-down, rebuilds it on
// reload and hands every other message to its dispatcher. No exception leaves it.
#include "shell/PluginMain.h"

#include <cstring>
#include <new>

#include "AIMessages.h"
#include "base/Suites.h"
#include "shell/ErrorReport.h"
#include "shell/ExceptionResult.h"
#include "shell/IllustratorKestroPlugin.h"

namespace {

bool Same(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

Plugin* PluginOf(const SPMessageData* message)
{
    return static_cast<Plugin*>(message->globals);
}

void DeletePlugin(SPMessageData* message)
{
    delete PluginOf(message);
    message->globals = nullptr;
}

// Returns the failed start-up's code, or 0 once the object is running.
ASErr Startup(SPMessageData* message)
{
    auto* plugin = new (std::nothrow) IllustratorKestroPlugin(message->self);
    if (plugin == nullptr) {
        DefaultErrorReport(kOutOfMemoryErr);
        return kOutOfMemoryErr;
    }
    message->globals = static_cast<Plugin*>(plugin);
    // A start-up that throws has failed like one that returns a code: the object must not stay.
    ASErr result =
        GuardedResult([&] { return plugin->OnStartup(reinterpret_cast<SPInterfaceMessage*>(message)); });
    if (result != kNoErr) {
        DeletePlugin(message);
        DefaultErrorReport(result);
    }
    return result;
}

ASErr Shutdown(SPMessageData* message)
{
    Plugin* plugin = PluginOf(message);
    if (plugin == nullptr) {
        return kNoErr;
    }
    ASErr result =
        GuardedResult([&] { return plugin->OnShutdown(reinterpret_cast<SPInterfaceMessage*>(message)); });
    DeletePlugin(message);
    if (result != kNoErr) {
        DefaultErrorReport(result);
    }
    return result;
}

ASErr Dispatch(Plugin& plugin, const char* caller, const char* selector, SPMessageData* message)
{
    if (Same(caller, kSPAccessCaller) && Same(selector, kSPAccessReloadSelector)) {
        static_cast<IllustratorKestroPlugin&>(plugin).RestoreAfterReload();
        return plugin.OnReload(reinterpret_cast<SPAccessMessage*>(message));
    }
    if (!plugin.HoldsSuites()) {
        return kNoErr;
    }
    return plugin.OnMessage(caller, selector, message);
}

ASErr HandleMessage(const char* caller, const char* selector, SPMessageData* message)
{
    sSPBasic = message->basic;
    if (Same(caller, kSPInterfaceCaller) && Same(selector, kSPInterfaceStartupSelector)) {
        // A failed start-up's code goes back as it is, even "!MSG".
        if (ASErr result = Startup(message); result != kNoErr) {
            return result;
        }
    } else if (Same(caller, kSPInterfaceCaller) && Same(selector, kSPInterfaceShutdownSelector)) {
        return Shutdown(message);
    }
    Plugin* plugin = PluginOf(message);
    if (plugin == nullptr) {
        return kNoErr;
    }
    ASErr result = GuardedResult([&] { return Dispatch(*plugin, caller, selector, message); });
    if (result == kNoErr || result == kUnhandledMsgErr) {
        return kNoErr;
    }
    plugin->HandleError(result, caller, selector, message);
    return result;
}

} // namespace

extern "C" ASErr PluginMain(char* caller, char* selector, void* message)
{
    return GuardedResult(
        [&] { return HandleMessage(caller, selector, static_cast<SPMessageData*>(message)); });
}
