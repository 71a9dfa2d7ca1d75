#include "shell/IllustratorKestroPlugin.h"

#include <cstring>
#include <new>
#include <utility>

constinit std::atomic<IllustratorKestroPlugin*> GlobalPluginInstance{nullptr};

IllustratorKestroPlugin::IllustratorKestroPlugin(SPPluginRef reference) noexcept : Plugin(reference)
{
    std::strncpy(name, "IllustratorKestroPlugin", sizeof name);
}

IllustratorKestroPlugin::IllustratorKestroPlugin(ReloadTag, IllustratorKestroPlugin&& survivor) noexcept
    : Plugin(std::move(survivor))
{
}

IllustratorKestroPlugin::~IllustratorKestroPlugin()
{
    IllustratorKestroPlugin* self = this;
    GlobalPluginInstance.compare_exchange_strong(self, nullptr);
}

ASErr IllustratorKestroPlugin::OnStartup(SPInterfaceMessage* message)
{
    return Plugin::OnStartup(message);
}

ASErr IllustratorKestroPlugin::SetGlobalInstance(Plugin* object)
{
    // Only ever called with this object or null.
    GlobalPluginInstance.store(static_cast<IllustratorKestroPlugin*>(object));
    return kNoErr;
}

void IllustratorKestroPlugin::RestoreAfterReload()
{
    // Nothing here may call a virtual operation: the object's table may still name the old code.
    // The state moves out, the old object ends without a virtual call, and the new one is built in
    // its storage, so every pointer to the object names the rebuilt one.
    IllustratorKestroPlugin kept(ReloadTag{}, std::move(*this));
    this->IllustratorKestroPlugin::~IllustratorKestroPlugin();
    auto* rebuilt = ::new (static_cast<void*>(this)) IllustratorKestroPlugin(ReloadTag{}, std::move(kept));
    rebuilt->appStartedNotifier = nullptr;
    rebuilt->appShutdownNotifier = nullptr;
}
