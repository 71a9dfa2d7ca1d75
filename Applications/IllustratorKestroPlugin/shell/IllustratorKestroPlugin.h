// IllustratorKestroPlugin: the one plug-in object. PluginMain creates it on the host's start-up
// message and deletes it after shut-down; the panel listeners and the Live Link worker reach it
// through GlobalPluginInstance.
#pragma once

#include <atomic>

#include "shell/Plugin.h"

class IllustratorKestroPlugin : public Plugin {
public:
    // Never throws: PluginMain allocates the object without throwing and has no other way out.
    explicit IllustratorKestroPlugin(SPPluginRef reference) noexcept;
    // Clears GlobalPluginInstance when it names this object.
    ~IllustratorKestroPlugin() override;

    ASErr OnStartup(SPInterfaceMessage* message) override;
    // Stores the object, or null, in GlobalPluginInstance.
    ASErr SetGlobalInstance(Plugin* object) override;

    // PluginMain, just before OnReload: the object survived while its code was loaded again, so
    // it is rebuilt in place to take the new code's virtual operations. It keeps what it held,
    // except the framework's two notifiers, which the reloaded code registers anew.
    void RestoreAfterReload();

private:
    struct ReloadTag {};
    IllustratorKestroPlugin(ReloadTag, IllustratorKestroPlugin&& survivor) noexcept;
};

// The plug-in object, null while there is none. Written on the main thread only; read there by
// the panel listeners and on the Live Link worker thread, hence atomic. [thread-safe]
extern std::atomic<IllustratorKestroPlugin*> GlobalPluginInstance;
