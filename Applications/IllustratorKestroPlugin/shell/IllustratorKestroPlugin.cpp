#include "shell/IllustratorKestroPlugin.h"

#include <cstring>
#include <new>
#include <utility>

#include "AIUnicodeString.h"
#include "base/ResultSteps.h"
#include "base/Suites.h"
#include "cadpdf/DesignInfo.h"
#include "livelink/LiveLink.h"
#include "panels/LiveLinkPanelController.h"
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
      liveLinkPanel(std::move(survivor.liveLinkPanel)), liveLink(std::move(survivor.liveLink)),
      panelsListening(survivor.panelsListening), released(survivor.released),
      liveLinkResumes(survivor.liveLinkResumes)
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
    liveLinkPanel->UpdateLiveLink();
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
    // With auto-connect the Live Link connects here, its worker starts and a failure is shown.
    if (!liveLink) {
        liveLink.reset(std::make_unique<LiveLink>(&preferences));
    }
    if (!liveLinkPanel) {
        liveLinkPanel.reset(std::make_unique<LiveLinkPanelController>(liveLink.get(), &preferences));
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
    // The worker stops here: from now on no other thread runs in the plug-in, so what it read can go.
    liveLink.reset();
    designInfos.clear();
    liveLinkPanel.reset();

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
    // The results are not looked at: a panel without listeners simply shows nothing.
    if (preferenceDialog) {
        preferenceDialog->AddEventListeners();
    }
    if (structuralDesignPanel) {
        structuralDesignPanel->AddEventListeners();
    }
    if (liveLinkPanel) {
        liveLinkPanel->AddEventListeners();
    }
}

ASErr IllustratorKestroPlugin::BeforeUnload()
{
    // The Live Link worker calls into this object, which the reload rebuilds in place, so it stops
    // at every unload; the reload brings back the link the user had.
    liveLinkResumes = liveLink && liveLink->Stop();
    // An access reference locks the code in memory: then everything else stays as it is.
    if (accessRef == nullptr) {
        ReleaseCodeBoundObjects();
    }
    return kNoErr;
}

ASErr IllustratorKestroPlugin::AfterLoad()
{
    if (released.pending) {
        RemakeCodeBoundObjects();
    } else if (liveLinkResumes && liveLink) {
        liveLink->ToggleConnection();
    }
    liveLinkResumes = false;
    // The panel shows the link as it now is, reconnected or not.
    if (liveLinkPanel) {
        liveLinkPanel->UpdateLiveLink();
    }
    return kNoErr;
}

void IllustratorKestroPlugin::ReleaseCodeBoundObjects() noexcept
{
    released = {true, structuralDesignPanel != nullptr, structuralDesignPanel && structuralDesignPanel->shown,
                liveLinkPanel && liveLinkPanel->shown};
    // In the order of shut-down. The controllers end their bridge listeners and free the bridge;
    // the Live Link's worker has stopped already.
    converter.reset();
    preferenceDialog.reset();
    structuralDesignPanel.reset();
    liveLink.reset();
    designInfos.clear();
    liveLinkPanel.reset();
}

void IllustratorKestroPlugin::RemakeCodeBoundObjects()
{
    converter.reset(new (std::nothrow) IllustratorSDKConverter);
    // An inert plug-in never made the controllers.
    if (released.controllers) {
        // The link the user had comes back, whatever auto-connect says.
        liveLink.reset(std::make_unique<LiveLink>(&preferences, liveLinkResumes));
        CreateLongLivedObjects();
        structuralDesignPanel->shown = released.structuralDesignShown;
        liveLinkPanel->shown = released.liveLinkShown;
        if (panelsListening) {
            AddPanelListeners();
        }
    }
    released = {};
}

void IllustratorKestroPlugin::RestoreAfterReload()
{
    // The reloaded object starts with no records; the old ones go now rather than leak, once the
    // panel and the Live Link no longer point at any of them. The next document change gives them
    // theirs again.
    if (structuralDesignPanel) {
        structuralDesignPanel->designInfo = nullptr;
    }
    if (liveLink) {
        liveLink->SetCurrentDocument(nullptr, {});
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
