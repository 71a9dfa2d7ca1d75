/*
 * Drives the Live Link panel: bridge events come in through a fixed listener table, and the
 * panel's whole state goes out as one tagged payload. Clicks are passed to the Live Link or to the
 * published plug-in object, while changed settings are stored in the preferences and written at
 * once. UpdateLiveLink builds the payload from dictionary labels, preferences and a copy of the
 * link's status taken under its mutex. The link, the preferences and the plug-in object may each
 * be null, and each use tests for that first.
 */
#include "panels/LiveLinkPanelController.h"

#include <mutex>
#include <optional>
#include <string>

#include "base/PluginCommands.h"
#include "base/PluginPreferences.h"
#include "livelink/LiveLink.h"
#include "panels/DictionaryLabels.h"
#include "panels/TaggedValues.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

namespace {

// These names are the contract with the panel's own script: a listener or an update is matched by
// this text, so a change on one side alone cuts the connection without an error.
constexpr char kReady[] = "com.adobe.csxs.events.illustratorkestroui.LiveLinkReady";
constexpr char kWindowVisibilityChanged[] = "com.adobe.csxs.events.WindowVisibilityChanged";
constexpr char kAutoUpdateChange[] = "com.adobe.csxs.events.illustratorkestroui.LiveLinkAutoUpdateCBChange";
constexpr char kConnectDisconnectClick[] =
    "com.adobe.csxs.events.illustratorkestroui.LiveLinkConnectDisconnectButtonClick";
constexpr char kOpenClick[] = "com.adobe.csxs.events.illustratorkestroui.LiveLinkOpenButtonClick";
constexpr char kUpdateKestroClick[] =
    "com.adobe.csxs.events.illustratorkestroui.LiveLinkUpdateKestroButtonClick";
constexpr char kGraphicQualityChange[] =
    "com.adobe.csxs.events.illustratorkestroui.LiveLinkGraphicQualityComboChange";
constexpr char kUpdateLiveLink[] = "com.adobe.csxs.events.illustratorkestroui.UpdateLiveLink";

// The first item is the key the panel looks for and the second picks the text. The texts are
// fetched anew for each update, so they follow the dictionary's current language.
constexpr DictionaryLabel kLabels[] = {
    {"windowTitle", DictionaryString::LiveLink},
    {"openLabel", DictionaryString::Open},
    {"updateKestroLabel", DictionaryString::UpdateKestro},
    {"autoUpdateLabel", DictionaryString::AutoUpdateOnSave},
    {"graphicQualityLabel", DictionaryString::GraphicQuality},
    {"graphicQualityLowLabel", DictionaryString::Low},
    {"graphicQualityMediumLabel", DictionaryString::Medium},
    {"graphicQualityHighLabel", DictionaryString::High},
    {"graphicQualityVeryHighLabel", DictionaryString::VeryHigh},
    {"connectingLabelString", DictionaryString::Connecting},
    {"activeLayerLabel", DictionaryString::ActiveLayer},
};

// What the panel shows of the link, copied out of it under its mutex; as it stands, the state of no
// Live Link at all.
struct LinkStatus {
    LiveLinkState state = LiveLinkState::Disconnected;
    LiveLinkWaitReason waitReason = LiveLinkWaitReason::None;
    std::string activeLayerText;
    bool activeLayerIsOneUp = false;
};

// Copies the four fields under one lock, so the panel cannot get the state of one moment with the
// layer text of another. The lock ends before the caller looks up texts or dispatches the event,
// which keeps slow work and calls into the bridge outside it. The caller must not already hold
// this mutex.
LinkStatus CopyStatus(LiveLink* liveLink)
{
    LinkStatus status;
    if (liveLink != nullptr) {
        std::lock_guard lock(liveLink->mutex);
        status = {liveLink->state, liveLink->waitReason, liveLink->activeLayerText,
                  liveLink->activeLayerIsOneUp};
    }
    return status;
}

// The message shown after the Waiting text; none for None or an unknown reason.
std::optional<ai_int32> WaitReasonMessage(LiveLinkWaitReason reason)
{
    switch (reason) {
    case LiveLinkWaitReason::NoActiveKestroPDF:
        return DictionaryString::NoActiveKestroPDF;
    case LiveLinkWaitReason::NoActiveLayerInKestro:
        return DictionaryString::NoActiveLayerInKestro;
    case LiveLinkWaitReason::LayerDoesNotMatchPDF:
        return DictionaryString::LayerDoesNotMatchPDF;
    case LiveLinkWaitReason::NoActiveDrawingInKestro:
        return DictionaryString::NoActiveDrawingInKestro;
    case LiveLinkWaitReason::FaceDoesNotMatchPDF:
        return DictionaryString::FaceDoesNotMatchPDF;
    case LiveLinkWaitReason::NoActiveDatabaseInKestro:
        return DictionaryString::NoActiveDatabaseInKestro;
    case LiveLinkWaitReason::None:
        break;
    }
    return std::nullopt;
}

} // namespace

// One table serves both adding and removing, so the two cannot drift apart. Its order is the order
// of registration, and removal follows the same order, stopping at the first pair the bridge
// refuses.
const HtmlUIController::EventListener LiveLinkPanelController::kListeners[7] = {
    {kReady, OnLiveLinkReady},
    {kWindowVisibilityChanged, OnWindowVisibilityChanged},
    {kAutoUpdateChange, OnLiveLinkAutoUpdateCBChange},
    {kConnectDisconnectClick, OnLiveLinkConnectDisconnectButtonClick},
    {kOpenClick, OnLiveLinkOpenButtonClick},
    {kUpdateKestroClick, OnLiveLinkUpdateKestroButtonClick},
    {kGraphicQualityChange, OnLiveLinkGraphicQualityComboChange},
};

// Creating the controller loads the bridge but registers nothing; events arrive only after
// AddEventListeners has been called.
LiveLinkPanelController::LiveLinkPanelController(LiveLink* link, PluginPreferences* settings)
    : HtmlUIController(kExtensionId), preferences(settings), liveLink(link)
{
}

ai_int32 LiveLinkPanelController::AddEventListeners()
{
    return AddListeners(kListeners);
}

ai_int32 LiveLinkPanelController::RemoveEventListeners()
{
    return RemoveListeners(kListeners);
}

// Sends everything the panel shows on each call, not just what changed, so a panel that has just
// opened needs no earlier update. It may run on the Live Link worker as well as the main thread,
// which is why the link's fields are read through CopyStatus.
void LiveLinkPanelController::UpdateLiveLink()
{
    const StringDictionary& dictionary = StringDictionary::Instance();
    PayloadElement payload;
    AppendDictionaryLabels(kLabels, payload.content);
    // Without preferences the panel gets auto update off and quality 0.
    AppendTaggedBool("autoUpdate", preferences != nullptr && preferences->liveLinkAutoUpdate,
                     payload.content);
    AppendTaggedValue("graphicQuality",
                      std::to_string(preferences != nullptr ? preferences->liveLinkGraphicQuality.load() : 0),
                      payload.content);

    const LinkStatus status = CopyStatus(liveLink);
    std::string statusText;
    switch (status.state) {
    case LiveLinkState::Waiting:
        statusText = dictionary.GetString(DictionaryString::Waiting);
        // The reason is looked at in the Waiting state alone, so one still stored while connected
        // is not shown. With a reason the text reads "Waiting - reason", and without one just
        // "Waiting", each in the dictionary's language.
        if (const std::optional<ai_int32> reason = WaitReasonMessage(status.waitReason)) {
            statusText += " - " + dictionary.GetString(*reason);
        }
        break;
    case LiveLinkState::Connected:
        statusText = dictionary.GetString(DictionaryString::Connected);
        break;
    // Takes in Disconnected and also a state value outside the enumeration.
    default:
        statusText = dictionary.GetString(DictionaryString::Disconnected);
        break;
    }
    // Both states have a CAD connection, so the button offers to disconnect even while the link is
    // waiting for a matching document.
    const bool linked = status.state == LiveLinkState::Waiting || status.state == LiveLinkState::Connected;
    AppendTaggedValue("connectLabel",
                      dictionary.GetString(linked ? DictionaryString::Disconnect : DictionaryString::Connect),
                      payload.content);
    AppendTaggedValue("statusText", statusText, payload.content);
    // The panel receives 1 for Waiting, 2 for Connected and 0 for everything else, so an unknown
    // state cannot reach it as a number that disagrees with the text and button label.
    AppendTaggedValue("status", std::to_string(linked ? static_cast<ai_int32>(status.state) : 0),
                      payload.content);
    AppendTaggedValue("activeLayerText", status.activeLayerText, payload.content);
    AppendTaggedBool("activeLayerIsOneUp", status.activeLayerIsOneUp, payload.content);
    SendEvent(kUpdateLiveLink, "UpdateLiveLink", payload);
}

void LiveLinkPanelController::FollowWindowVisibility(const CsxsEvent& event)
{
    // The base class drops events of other panels before the flag or the menu mark is touched.
    FollowOwnWindow(event, shown, &PluginCommands::SetLiveLinkMenuChecked);
}

void LiveLinkPanelController::ToggleConnection()
{
    // Connecting goes straight to the link, unlike opening and updating, which go through the
    // plug-in's commands.
    if (liveLink != nullptr) {
        liveLink->ToggleConnection();
    }
}

void LiveLinkPanelController::OpenFromKestro()
{
    // The pointer is loaded once, so the test and the call use the same object.
    if (PluginCommands* plugin = GlobalPluginInstance.load(); plugin != nullptr) {
        plugin->OpenFromKestro();
    }
}

void LiveLinkPanelController::UpdateKestroFromCurrentDocument()
{
    // Goes through the plug-in's command and not directly to the link held here, so this button
    // and the command share one path.
    if (PluginCommands* plugin = GlobalPluginInstance.load(); plugin != nullptr) {
        plugin->UpdateKestroFromCurrentDocument();
    }
}

void LiveLinkPanelController::StoreAutoUpdate(const char* data)
{
    if (preferences == nullptr) {
        return;
    }
    // The value is parsed before it is assigned, so if parsing throws, the old setting stays and
    // nothing is written; the listener's barrier then catches the exception.
    preferences->liveLinkAutoUpdate = GetTaggedBool(data, "autoUpdate");
    // A failed save keeps the value in memory; shut-down writes it again.
    preferences->Write();
}

void LiveLinkPanelController::StoreGraphicQuality(const char* data)
{
    if (preferences == nullptr) {
        return;
    }
    // Stored as sent, without a range check; a value that is no number throws before anything changes.
    preferences->liveLinkGraphicQuality = GetTaggedInt(data, "graphicQuality");
    // An unusual number is kept and sent back to the panel unchanged, but the 3D refresh limits it
    // when used: a stored 7 still shows as 7, while ThreeDimensionalQuality turns it into 0. An
    // update already posted keeps the quality copied when it was requested.
    preferences->Write();
}
