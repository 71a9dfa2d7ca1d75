// Drives the Live Link panel: sends it the link's whole state as one payload whenever something
// may have changed, turns its Connect/Disconnect button into the Live Link's toggle and its Open
// and Update buttons into the plug-in object's commands, stores the auto-update and graphic-quality
// choices it sends, and keeps its shown flag and the menu check mark in step with its window.
// [main-thread], except UpdateLiveLink, which the Live Link worker also runs after each idle poll.
#pragma once

#include "panels/HtmlUIController.h"

class LiveLink;
class PluginPreferences;

class LiveLinkPanelController : public HtmlUIController {
public:
    static constexpr char kExtensionId[] = KESTRO_EXTENSION_ID("livelink");

    // liveLink and preferences: the plug-in's, not owned; either may be null.
    LiveLinkPanelController(LiveLink* liveLink, PluginPreferences* preferences);

    ai_int32 AddEventListeners() override;
    ai_int32 RemoveEventListeners() override;
    ai_int32 ReservedOperation() override { return kNoErr; }
    void ParsePayload(const char*) override {}

    // Sends the labels, the two Live Link settings and the link's state, text and one-up flag;
    // without a Live Link, the Disconnected state. The link's values are copied under its mutex,
    // so no caller may hold that. [any-thread]: the main thread and the Live Link worker.
    void UpdateLiveLink();
    // Sets the shown flag and the menu check mark from a visibility event of this panel's window.
    void FollowWindowVisibility(const CsxsEvent& event);
    // The Connect/Disconnect button: connects or disconnects the Live Link, which shows its own
    // failure.
    void ToggleConnection();
    // The Open and Update buttons: the running plug-in object's commands, which show their own
    // outcomes; nothing while no plug-in object runs.
    void OpenFromKestro();
    void UpdateKestroFromCurrentDocument();
    // Store the event's setting and save all settings; without preferences they do nothing. A
    // quality that is missing or not a number changes nothing.
    void StoreAutoUpdate(const char* data);
    void StoreGraphicQuality(const char* data);

    // Bridge listeners; the context is the controller. While the plug-in is not running (its host
    // suites are gone) the panel is still shown the link's state and the window still moves the
    // shown flag, but nothing that needs the host acts: no connect with its alert, no command, no
    // save of a setting.
    static constexpr CsxsEventListenerFn OnLiveLinkReady =
        &Listener<Acts::Always, &LiveLinkPanelController::UpdateLiveLink,
                  &LiveLinkPanelController::FollowWindowVisibility>;
    static constexpr CsxsEventListenerFn OnWindowVisibilityChanged =
        &Listener<Acts::Always, &LiveLinkPanelController::FollowWindowVisibility>;
    static constexpr CsxsEventListenerFn OnLiveLinkAutoUpdateCBChange =
        &Listener<Acts::WhilePluginRuns, &LiveLinkPanelController::StoreAutoUpdate>;
    static constexpr CsxsEventListenerFn OnLiveLinkConnectDisconnectButtonClick =
        &Listener<Acts::WhilePluginRuns, &LiveLinkPanelController::ToggleConnection,
                  &LiveLinkPanelController::UpdateLiveLink>;
    static constexpr CsxsEventListenerFn OnLiveLinkOpenButtonClick =
        &Listener<Acts::Always, &LiveLinkPanelController::OpenFromKestro,
                  &LiveLinkPanelController::UpdateLiveLink>;
    static constexpr CsxsEventListenerFn OnLiveLinkUpdateKestroButtonClick =
        &Listener<Acts::Always, &LiveLinkPanelController::UpdateKestroFromCurrentDocument,
                  &LiveLinkPanelController::UpdateLiveLink>;
    static constexpr CsxsEventListenerFn OnLiveLinkGraphicQualityComboChange =
        &Listener<Acts::WhilePluginRuns, &LiveLinkPanelController::StoreGraphicQuality>;

    // The menu item flips it; the panel's visibility events set it. [main-thread]
    bool shown = false;
    // Fixed at construction. [any-thread]: the Live Link worker's refresh reads both, the settings
    // only through their atomic members and the link only under its mutex.
    PluginPreferences* const preferences;
    LiveLink* const liveLink;

private:
    // In registration order.
    static const EventListener kListeners[7];
};
