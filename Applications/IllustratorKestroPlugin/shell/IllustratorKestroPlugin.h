// IllustratorKestroPlugin: the one plug-in object. PluginMain creates it on the host's start-up
// message and deletes it after shut-down; the panel listeners and the Live Link worker reach it
// through GlobalPluginInstance. It owns every other long-lived object of the plug-in.
#pragma once

#include <map>
#include <memory>

#include "base/PluginCommands.h"
#include "base/PluginPreferences.h"
#include "shell/Plugin.h"
#include "shell/PublishedOwner.h"

class Converter;
class DesignInfo;
class LiveLink;
class LiveLinkPanelController;
class PreferenceDialogController;
class StructuralDesignPanelController;

class IllustratorKestroPlugin : public Plugin, public PluginCommands {
public:
    // Never throws: PluginMain allocates the object without throwing and has no other way out.
    explicit IllustratorKestroPlugin(SPPluginRef reference) noexcept;
    // Clears GlobalPluginInstance when it names this object. Whatever shut-down did not give back
    // (after a failed start-up) goes with the owning members.
    ~IllustratorKestroPlugin() override;

    // The framework's start-up, then the version gate, menus, notifiers, preferences and the
    // long-lived objects.
    ASErr OnStartup(SPInterfaceMessage* message) override;
    // Writes the preferences, deletes the owned objects, unlocks once and gives the suites back.
    ASErr OnShutdown(SPInterfaceMessage* message) override;
    // Stores the object, or null, in GlobalPluginInstance.
    ASErr SetGlobalInstance(Plugin* object) override;
    // Unload, first: stops the Live Link's worker. When the plug-in holds no lock in memory the host
    // may unmap its code once the unload returns, so what holds that code goes now
    // (ReleaseCodeBoundObjects).
    ASErr BeforeUnload() override;
    // Start-up and reload, once the suites are held: after such an unload the reloaded code remakes
    // what went (RemakeCodeBoundObjects); the link the unload stopped connects again, and the Live
    // Link panel is sent the state.
    ASErr AfterLoad() override;
    // The About, Preferences, Structural Design and Live Link items.
    ASErr OnMenuGo(AIMenuMessage* message) override;
    // The six document and bridge notifiers.
    ASErr OnNotify(AINotifierMessage* message) override;

    // The own operations, in slot order after those of Plugin.
    ASErr SetStructuralDesignMenuChecked(bool on) override;
    ASErr SetLiveLinkMenuChecked(bool on) override;
    // Saves the current document, with the automatic Update held off for the save, and places it
    // back into the CAD drawing. Without a current document: the alert of code 9.
    void UpdateKestroFromCurrentDocument() override;
    void OpenFromKestro() override;
    // The Live Link panel gets the link's state, once the Live Link and its panel exist; a payload
    // that cannot be built leaves the panel as it is. [worker-thread], with the Live Link's mutex
    // released.
    void RefreshLiveLinkPanel() noexcept override;

    // A Kestro PDF that just opened: its layers by spot colour, its design record when it has one
    // page, the Graphics layer made current and the view fitted to the artboard.
    ASErr ProcessKestroPdf();
    // Tells the Live Link which record is the current document's, with the map's other records, and
    // refreshes its panel.
    void UpdateLiveLinkDocuments(DesignInfo* current);
    // Gives the Structural Design panel the current document's record, or none, and shows it.
    void ShowInStructuralDesignPanel(DesignInfo* record);

    // PluginMain, just before OnReload: the object survived while its code was loaded again, so
    // it is rebuilt in place to take the new code's virtual operations. It keeps what it held,
    // except the design records, which start again empty, and the handles of the framework's two
    // notifiers, which start again null: their registrations stay with the host, and their
    // notifications then reach OnNotify as any other notifier's do.
    void RestoreAfterReload();

    // Start-up, once: the maker and product submenus and the four items. The first failing host
    // call ends it with its code. Throws ai::Error when a host string cannot be made.
    ASErr AddMenus();

private:
    struct ReloadTag {};
    IllustratorKestroPlugin(ReloadTag, IllustratorKestroPlugin&& survivor) noexcept;

    // The plug-in's own start-up after the framework's: the version gate, menus, notifiers,
    // preferences and the long-lived objects.
    ASErr StartPlugin();
    // Gives back the lock and the suites of the framework's start-up.
    void UndoFrameworkStartup() noexcept;
    // The six document and bridge notifiers, in registration order; stops at the first failure.
    ASErr AddNotifiers();
    // Creates each long-lived object whose member is still null.
    void CreateLongLivedObjects();
    // Shows or hides a panel from its menu item and keeps the item's check mark on while it shows.
    template <typename Panel> ASErr TogglePanel(Panel& panel, AIMenuItemHandle item);
    // The panel controllers' bridge listeners, once the host's bridge is set up.
    void AddPanelListeners();
    // Whether a save starts an Update: auto-update is on and the link shows the current document.
    bool UpdatesOnSave();

    // Everything that holds this library's code: tables of virtual operations (the converter, the
    // panel controllers), listener functions registered with the host's bridge (the controllers),
    // and what points at those (the design records lent the converter). It goes while its own code
    // still runs, and the reloaded code makes it again as it was; the plug-in object itself is
    // rebuilt in place instead (RestoreAfterReload). The Live Link, whose worker runs this code,
    // and its panel controller belong here too: the worker stops first, at every unload.
    void ReleaseCodeBoundObjects() noexcept;
    void RemakeCodeBoundObjects();
    // What ReleaseCodeBoundObjects found, for RemakeCodeBoundObjects.
    struct ReleasedObjects {
        bool pending = false;
        bool controllers = false;
        bool structuralDesignShown = false;
        bool liveLinkShown = false;
    };

    AIMenuItemHandle aboutMenuItem = nullptr;
    AIMenuItemHandle preferencesMenuItem = nullptr;
    AIMenuItemHandle structuralDesignMenuItem = nullptr;
    AINotifierHandle documentOpenedNotifier = nullptr;
    AINotifierHandle plugPlugSetupCompleteNotifier = nullptr;
    AINotifierHandle documentClosedNotifier = nullptr;
    AINotifierHandle documentChangedNotifier = nullptr;
    AINotifierHandle preferenceChangedNotifier = nullptr;
    AINotifierHandle documentSavedNotifier = nullptr;
    // [main-thread]; the Live Link worker reads the members PluginPreferences names.
    PluginPreferences preferences;
    // Set once the store was read, so an inert plug-in never writes construction defaults over the
    // user's settings.
    bool preferencesRead = false;
    // One record per processed single-page document, ordered by the handle's value, deleted when
    // their document closes and at shut-down. [main-thread]: the Live Link worker reads only the
    // records it was given, and a record leaves its hands before it is deleted.
    std::map<AIDocumentHandle, std::unique_ptr<DesignInfo>> designInfos;
    std::unique_ptr<PreferenceDialogController> preferenceDialog;
    std::unique_ptr<StructuralDesignPanelController> structuralDesignPanel;
    // Lent to every design record.
    std::unique_ptr<Converter> converter;
    AIMenuItemHandle liveLinkMenuItem = nullptr;
    // Read by the Live Link worker when it refreshes the panel, so they are published whole.
    // [main-thread] for making and deleting them; [any-thread] for reading the pointers.
    PublishedOwner<LiveLinkPanelController> liveLinkPanel;
    PublishedOwner<LiveLink> liveLink;
    // Set by the host's "bridge set up" notification: the controllers listen from then on.
    bool panelsListening = false;
    ReleasedObjects released;
    // The Live Link was linked when an unload stopped it; the reload connects it again.
    // [main-thread]
    bool liveLinkResumes = false;
};
