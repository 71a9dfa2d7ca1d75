#include "shell/IllustratorKestroPlugin.h"

#include <cstring>
#include <new>
#include <utility>

#include "AIUnicodeString.h"
#include "base/ResultSteps.h"
#include "base/Suites.h"
#include "cadpdf/DesignInfo.h"
#include "panels/PreferenceDialogController.h"
#include "panels/StructuralDesignPanelController.h"
#include "shell/IllustratorSDKConverter.h"
#include "shell/SuiteAcquirer.h"
#include "strings/DictionaryHostText.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

namespace {

constexpr ai_int32 kFirstSupportedMajorVersion = 22;
constexpr ai_int32 kLastSupportedMajorVersion = 99;

// The name every notifier of the plug-in's own is registered under.
constexpr char kNotifierName[] = "IllustratorKestroPlugin";

} // namespace

IllustratorKestroPlugin::IllustratorKestroPlugin(SPPluginRef reference) noexcept
    : Plugin(reference), converter(new (std::nothrow) IllustratorSDKConverter)
{
    std::strncpy(name, "IllustratorKestroPlugin", sizeof name);
}

IllustratorKestroPlugin::IllustratorKestroPlugin(ReloadTag, IllustratorKestroPlugin&& survivor) noexcept
    : Plugin(std::move(survivor)), aboutMenuItem(survivor.aboutMenuItem),
      preferencesMenuItem(survivor.preferencesMenuItem),
      structuralDesignMenuItem(survivor.structuralDesignMenuItem),
      documentOpenedNotifier(survivor.documentOpenedNotifier),
      plugPlugSetupCompleteNotifier(survivor.plugPlugSetupCompleteNotifier),
      documentClosedNotifier(survivor.documentClosedNotifier),
      documentChangedNotifier(survivor.documentChangedNotifier),
      preferenceChangedNotifier(survivor.preferenceChangedNotifier),
      documentSavedNotifier(survivor.documentSavedNotifier), preferences(std::move(survivor.preferences)),
      preferencesRead(survivor.preferencesRead), preferenceDialog(std::move(survivor.preferenceDialog)),
      structuralDesignPanel(std::move(survivor.structuralDesignPanel)),
      converter(std::move(survivor.converter)), liveLinkMenuItem(survivor.liveLinkMenuItem),
      panelsListening(survivor.panelsListening), released(survivor.released)
{
}

IllustratorKestroPlugin::~IllustratorKestroPlugin()
{
    PluginCommands* self = this;
    GlobalPluginInstance.compare_exchange_strong(self, nullptr);
}

ASErr IllustratorKestroPlugin::OnStartup(SPInterfaceMessage* message)
{
    if (const ASErr result = Plugin::OnStartup(message); result != kNoErr) {
        return result;
    }
    // PluginMain deletes the object after a failure, returned or thrown: the lock and the suites
    // the framework took go back first, so a failed start-up leaves the plug-in neither locked in
    // memory nor holding suites.
    ASErr result = kNoErr;
    try {
        result = StartPlugin();
    } catch (...) {
        UndoFrameworkStartup();
        throw;
    }
    if (result != kNoErr) {
        UndoFrameworkStartup();
    }
    return result;
}

ASErr IllustratorKestroPlugin::StartPlugin()
{
    const ai_int32 version = sAIRuntime->GetAppMajorVersion();
    if (version < kFirstSupportedMajorVersion || version > kLastSupportedMajorVersion) {
        // Inert from here on: suites held, nothing of the plug-in's own in the host.
        const ai::UnicodeString text = MakeHostStringFromDictionaryText(
            StringDictionary::Instance().GetString(DictionaryString::IncompatibleIllustratorVersionMessage));
        sAIUser->MessageAlert(text.get());
        return kNoErr;
    }

    ResultSteps steps;
    steps([this] { return AddMenus(); });
    steps([this] { return AddNotifiers(); });
    preferencesRead = steps([this] { return preferences.Read(); });
    if (!steps.Ok()) {
        return steps.Result();
    }
    CreateLongLivedObjects();
    Lock();
    return kNoErr;
}

void IllustratorKestroPlugin::UndoFrameworkStartup() noexcept
{
    Unlock();
    suites.reset();
}

ASErr IllustratorKestroPlugin::AddNotifiers()
{
    const struct {
        const char* type;
        AINotifierHandle* handle;
    } notifiers[] = {
        {kAIDocumentOpenedNotifier, &documentOpenedNotifier},
        {kAIDocumentClosedNotifier, &documentClosedNotifier},
        {kAIDocumentChangedNotifier, &documentChangedNotifier},
        {kAICSXSPlugPlugSetupCompleteNotifier, &plugPlugSetupCompleteNotifier},
        {kAIPreferenceChangedNotifier, &preferenceChangedNotifier},
        {kAIDocumentSavedNotifier, &documentSavedNotifier},
    };
    for (const auto& notifier : notifiers) {
        if (const ASErr result =
                sAINotifier->AddNotifier(pluginRef, kNotifierName, notifier.type, notifier.handle);
            result != kNoErr) {
            return result;
        }
    }
    return kNoErr;
}

void IllustratorKestroPlugin::CreateLongLivedObjects()
{
    if (!preferenceDialog) {
        preferenceDialog = std::make_unique<PreferenceDialogController>(&preferences);
    }
    if (!structuralDesignPanel) {
        structuralDesignPanel = std::make_unique<StructuralDesignPanelController>();
    }
}

ASErr IllustratorKestroPlugin::OnShutdown(SPInterfaceMessage*)
{
    // An inert plug-in never read the store: writing would replace the user's settings. After an
    // unload whose reload failed there is no store to write to.
    const ASErr written = preferencesRead && HoldsSuites() ? preferences.Write() : kNoErr;

    converter.reset();
    preferenceDialog.reset();
    structuralDesignPanel.reset();
    designInfos.clear();

    if (written != kNoErr) {
        return written;
    }
    Unlock();
    suites.reset();
    SetGlobalInstance(nullptr);
    return kNoErr;
}

ASErr IllustratorKestroPlugin::SetGlobalInstance(Plugin* object)
{
    // Only ever called with this object or null.
    GlobalPluginInstance.store(static_cast<IllustratorKestroPlugin*>(object));
    return kNoErr;
}

void IllustratorKestroPlugin::AddPanelListeners()
{
    // The results are not looked at: a panel without listeners simply shows nothing. The Live
    // Link panel controller registers its own after these.
    if (preferenceDialog) {
        preferenceDialog->AddEventListeners();
    }
    if (structuralDesignPanel) {
        structuralDesignPanel->AddEventListeners();
    }
}

ASErr IllustratorKestroPlugin::BeforeUnload()
{
    // An access reference locks the code in memory: then everything stays as it is.
    if (accessRef == nullptr) {
        ReleaseCodeBoundObjects();
    }
    return kNoErr;
}

ASErr IllustratorKestroPlugin::AfterLoad()
{
    if (released.pending) {
        RemakeCodeBoundObjects();
    }
    return kNoErr;
}

void IllustratorKestroPlugin::ReleaseCodeBoundObjects() noexcept
{
    released = {true, structuralDesignPanel != nullptr,
                structuralDesignPanel && structuralDesignPanel->shown};
    // In the order of shut-down. The controllers end their bridge listeners and free the bridge.
    converter.reset();
    preferenceDialog.reset();
    structuralDesignPanel.reset();
    designInfos.clear();
}

void IllustratorKestroPlugin::RemakeCodeBoundObjects()
{
    converter.reset(new (std::nothrow) IllustratorSDKConverter);
    // An inert plug-in never made the controllers.
    if (released.controllers) {
        CreateLongLivedObjects();
        structuralDesignPanel->shown = released.structuralDesignShown;
        if (panelsListening) {
            AddPanelListeners();
        }
    }
    released = {};
}

void IllustratorKestroPlugin::RestoreAfterReload()
{
    // The reloaded object starts with no records; the old ones go now rather than leak, once the
    // panel no longer points at any of them. The next document change shows the panel's again.
    if (structuralDesignPanel) {
        structuralDesignPanel->designInfo = nullptr;
    }
    designInfos.clear();

    // Nothing here may call a virtual operation: the object's table may still name the old code.
    // The state moves out, the old object ends without a virtual call, and the new one is built in
    // its storage, so every pointer to the object names the rebuilt one.
    IllustratorKestroPlugin kept(ReloadTag{}, std::move(*this));
    this->IllustratorKestroPlugin::~IllustratorKestroPlugin();
    auto* rebuilt = ::new (static_cast<void*>(this)) IllustratorKestroPlugin(ReloadTag{}, std::move(kept));
    rebuilt->appStartedNotifier = nullptr;
    rebuilt->appShutdownNotifier = nullptr;
}
