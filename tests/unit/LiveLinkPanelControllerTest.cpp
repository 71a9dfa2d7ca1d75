// The Live Link panel as the user meets it: the link's state, wait reason, active layer and the
// two Live Link settings in one payload, in British English; the auto-update and graphic-quality
// choices stored and saved at once; the Connect button connecting and showing its failure; and the
// panel's own window moving the shown flag.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelTestWorld.h"
#include "PayloadItems.h"
#include "WindowsStandIn/ComAccounting.h"
#include "base/PluginCommands.h"
#include "base/PluginPreferences.h"
#include "livelink/LiveLink.h"
#include "panels/LiveLinkPanelController.h"

namespace {

// The tests send the panel's events through a simulated bridge, as the panel's page would, and
// read the outcome from the state events sent back, the preferences in memory, the host's store
// and the host's user log. Preferences, link and controller are shared through raw pointers: the
// controller reads the other two whenever it builds a payload. The link's fields are written
// directly under its mutex, so a test can show a state without a CAD connection. Listeners have to
// be registered before an event is sent, and the objects have to be gone before the teardown
// counts what was given back.
constexpr char kReady[] = "com.adobe.csxs.events.illustratorkestroui.LiveLinkReady";
constexpr char kAutoUpdate[] = "com.adobe.csxs.events.illustratorkestroui.LiveLinkAutoUpdateCBChange";
constexpr char kConnectClick[] =
    "com.adobe.csxs.events.illustratorkestroui.LiveLinkConnectDisconnectButtonClick";
constexpr char kQuality[] = "com.adobe.csxs.events.illustratorkestroui.LiveLinkGraphicQualityComboChange";
constexpr char kUpdate[] = "com.adobe.csxs.events.illustratorkestroui.UpdateLiveLink";
constexpr char kPanelId[] = "com.brundsoftware.illustratorkestroui.livelink";
// The id of another panel, used to show that a visibility event for its window does not move this
// panel's shown flag.
constexpr char kStructuralDesignId[] = "com.brundsoftware.illustratorkestroui.structuraldesign";
// The tests read the host's store under this prefix and the two keys below, so they see what was
// really saved and not just the member in memory.
constexpr char kPrefix[] = "IllustratorKestroPlugin";
constexpr char kAutoUpdateKey[] = "LiveLinkAutoUpdateKestroIllustratorKestroPreference";
constexpr char kQualityKey[] = "LiveLinkGraphicQualityIllustratorKestroPreference";

class LiveLinkPanel : public PanelTestWorld {
protected:
    void SetUp() override
    {
        Start();
        // The link and the controller take the address of the fixture's preferences, so a value a
        // test sets there is what the next payload shows.
        link = std::make_unique<LiveLink>(&preferences);
        panel = std::make_unique<LiveLinkPanelController>(link.get(), &preferences);
        ASSERT_EQ(panel->AddEventListeners(), kNoErr);
    }

    void TearDown() override
    {
        // The controller goes first because it points to the link, and the link goes before the
        // counts are read because it may still hold COM. Checking earlier would count what a live
        // object still holds.
        panel.reset();
        link.reset();
        EXPECT_EQ(winsim::TotalCoInitializeBalance(), 0);
        ExpectEverythingGivenBack();
        PanelTestWorld::TearDown();
    }

    // Puts the link into a given condition in one locked step, so no reader sees a new state with
    // an old reason or layer. It sends nothing by itself: a test has to call UpdateLiveLink or
    // send an event to see the result.
    void SetLink(LiveLinkState state, LiveLinkWaitReason reason, const std::string& text, bool oneUp)
    {
        std::lock_guard lock(link->mutex);
        link->state = state;
        link->waitReason = reason;
        link->activeLayerText = text;
        link->activeLayerIsOneUp = oneUp;
    }

    // The payload of the latest state event. With no event, or one without data, it gives the text
    // "(none)", so a comparison fails with something readable instead of reading an empty list or
    // optional.
    std::string LastData() const
    {
        const std::vector<plugplugsim::DispatchedEvent> sent = bridge->Dispatched(kUpdate);
        return sent.empty() || !sent.back().data ? std::string("(none)") : *sent.back().data;
    }

    // Empty as long as nothing was stored under the key, which tells "never saved" from a saved 0.
    std::optional<ai_int32> StoredQuality() const { return world->host.StoredInteger(kPrefix, kQualityKey); }

    // Declared before the two objects that point to it, so it is destroyed after them.
    PluginPreferences preferences;
    std::unique_ptr<LiveLink> link;
    std::unique_ptr<LiveLinkPanelController> panel;
};

TEST_F(LiveLinkPanel, ThePayloadHoldsTheLabelsTheSettingsAndTheLinkInItsOrder)
{
    // Values that differ from what a panel without link and preferences shows (false, 0,
    // Disconnected), so an item that ignored its source would be noticed.
    preferences.liveLinkAutoUpdate = true;
    preferences.liveLinkGraphicQuality = 2;
    SetLink(LiveLinkState::Connected, LiveLinkWaitReason::None, "Carton <12> & Co - Main - Outside", true);

    panel->UpdateLiveLink();

    // Asked without a type, so an additional event of some other type would fail the count too.
    const std::vector<plugplugsim::DispatchedEvent> sent = bridge->Dispatched();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kUpdate);
    EXPECT_EQ(sent[0].scope, 1);
    EXPECT_EQ(sent[0].appId, "UpdateLiveLink");
    EXPECT_EQ(sent[0].extensionId, std::nullopt);
    // The whole string is compared, so an item that is missing, added or moved fails. The
    // connected link gives the button the opposite word, "Disconnect", and the status number 2.
    EXPECT_EQ(sent[0].data,
              "<payload>" + Item("windowTitle", "Live Link") + Item("openLabel", "Open") +
                  Item("updateKestroLabel", "Update Kestro") +
                  Item("autoUpdateLabel", "Automatically update Kestro on save") +
                  Item("graphicQualityLabel", "Graphic Quality:") + Item("graphicQualityLowLabel", "Low") +
                  Item("graphicQualityMediumLabel", "Medium") + Item("graphicQualityHighLabel", "High") +
                  Item("graphicQualityVeryHighLabel", "Very High") +
                  Item("connectingLabelString", "Connecting...") + Item("activeLayerLabel", "Active Layer:") +
                  Item("autoUpdate", "true") + Item("graphicQuality", "2") +
                  Item("connectLabel", "Disconnect") + Item("statusText", "Connected") + Item("status", "2") +
                  Item("activeLayerText", "Carton <12> & Co - Main - Outside") +
                  Item("activeLayerIsOneUp", "true") + "</payload>");
}

TEST_F(LiveLinkPanel, EachStateAndWaitReasonHasItsButtonStatusLineAndNumber)
{
    // State and reason are plain integers so that rows can hold values without an enumerator; they
    // are cast when the link is set.
    struct Case {
        ai_int32 state;
        ai_int32 reason;
        const char* connectLabel;
        std::string statusText;
        const char* status;
    };
    // The reason counts in state 1 alone: state 2 with reason 5 is plain "Connected". An unknown
    // reason such as 7 or -1 falls back to "Waiting" without an explanation, and an unknown state
    // such as 3 is shown as disconnected with the status "0", not with its own number.
    const std::vector<Case> cases = {
        {0, 0, "Connect", "Disconnected", "0"},
        // A reason left over from the link before is not shown while disconnected.
        {0, 3, "Connect", "Disconnected", "0"},
        {1, 0, "Disconnect", "Waiting", "1"},
        {1, 1, "Disconnect", "Waiting - No active Kestro PDF.", "1"},
        {1, 2, "Disconnect", "Waiting - No active layer in Kestro.", "1"},
        {1, 3, "Disconnect", "Waiting - PDF does not match active layer.", "1"},
        {1, 4, "Disconnect", "Waiting - No active drawing in Kestro.", "1"},
        {1, 5, "Disconnect", "Waiting - PDF does not match visible face.", "1"},
        {1, 6, "Disconnect", "Waiting - No active database in Kestro.", "1"},
        {1, 7, "Disconnect", "Waiting", "1"},
        {1, -1, "Disconnect", "Waiting", "1"},
        {2, 0, "Disconnect", "Connected", "2"},
        {2, 5, "Disconnect", "Connected", "2"},
        {3, 0, "Connect", "Disconnected", "0"},
        {-1, 1, "Connect", "Disconnected", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + ", reason " + std::to_string(c.reason));
        // The same layer text is set for every row and expected back unchanged, so the layer is
        // passed on whatever the state is, disconnected included.
        SetLink(static_cast<LiveLinkState>(c.state), static_cast<LiveLinkWaitReason>(c.reason), "D - L",
                false);
        panel->UpdateLiveLink();
        const std::string data = LastData();
        EXPECT_EQ(Value(data, "connectLabel"), c.connectLabel);
        EXPECT_EQ(Value(data, "statusText"), c.statusText);
        EXPECT_EQ(Value(data, "status"), c.status);
        EXPECT_EQ(Value(data, "activeLayerText"), "D - L");
        EXPECT_EQ(Value(data, "activeLayerIsOneUp"), "false");
    }
}

TEST_F(LiveLinkPanel, WithoutALiveLinkOrPreferencesThePanelShowsDisconnectedAndTheDefaults)
{
    // Called directly and without listeners of its own. The fixture's panel sends nothing in this
    // test, so the last payload is this controller's.
    LiveLinkPanelController bare(nullptr, nullptr);

    bare.UpdateLiveLink();

    const std::string data = LastData();
    const std::string tail = Item("autoUpdate", "false") + Item("graphicQuality", "0") +
                             Item("connectLabel", "Connect") + Item("statusText", "Disconnected") +
                             Item("status", "0") + Item("activeLayerText", "") +
                             Item("activeLayerIsOneUp", "false") + "</payload>";
    // Guards the subtraction below: for the six characters of "(none)" the unsigned difference
    // would wrap to a huge offset and substr would throw.
    ASSERT_GE(data.size(), tail.size());
    EXPECT_EQ(data.substr(data.size() - tail.size()), tail);
}

TEST_F(LiveLinkPanel, TheAutoUpdateBoxIsStoredAndSavedAtOnceWithoutANewState)
{
    struct Case {
        const char* data;
        bool stored;
    };
    // The order of the rows matters, since the setting carries over. "True" is seen to count as
    // false because the row before stored true, and the third row stores true again so that the
    // missing item in the fourth is seen to turn it off.
    const std::vector<Case> cases = {
        {"<payload><autoUpdate>true</autoUpdate></payload>", true},
        {"<payload><autoUpdate>True</autoUpdate></payload>", false},
        {"<payload><autoUpdate>true</autoUpdate></payload>", true},
        {"<payload></payload>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(bridge->Send(kAutoUpdate, kPanelId, c.data), 1);
        EXPECT_EQ(preferences.liveLinkAutoUpdate, c.stored);
        EXPECT_EQ(world->host.StoredBoolean(kPrefix, kAutoUpdateKey), c.stored ? 1 : 0);
    }
    // Without data nothing is read, so nothing changes.
    EXPECT_EQ(bridge->Send(kAutoUpdate, kPanelId, nullptr), 1);
    EXPECT_FALSE(preferences.liveLinkAutoUpdate);
    // The box already shows the user's choice in the panel, and storing it sends no state back.
    EXPECT_TRUE(bridge->Dispatched(kUpdate).empty());
}

TEST_F(LiveLinkPanel, TheGraphicQualityIsStoredAsSentAndANonNumberChangesNothing)
{
    struct Case {
        const char* data;
        ai_int32 stored;
    };
    // The value carries over from row to row. A number is stored even outside the four choices, as
    // 7 shows, and " 1x" is read as 1: the leading blank is skipped and the rest ignored. The last
    // three rows leave that 1 in place, 99999999999 because it is beyond the 2147483647 a 32-bit
    // integer can hold. A missing item changes nothing here, whereas for the auto-update box it
    // means false.
    const std::vector<Case> cases = {
        {"<payload><graphicQuality>2</graphicQuality></payload>", 2},
        {"<payload><graphicQuality>7</graphicQuality></payload>", 7},
        {"<payload><graphicQuality> 1x</graphicQuality></payload>", 1},
        {"<payload><graphicQuality>high</graphicQuality></payload>", 1},
        {"<payload></payload>", 1},
        {"<payload><graphicQuality>99999999999</graphicQuality></payload>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(bridge->Send(kQuality, kPanelId, c.data), 1);
        EXPECT_EQ(preferences.liveLinkGraphicQuality, c.stored);
        EXPECT_EQ(StoredQuality(), c.stored);
    }
    EXPECT_TRUE(bridge->Dispatched(kUpdate).empty());
}

TEST_F(LiveLinkPanel, TheConnectButtonShowsAFailedConnectionAndThenTheState)
{
    // No CAD application is registered on this machine.
    EXPECT_EQ(bridge->Send(kConnectClick, kPanelId, nullptr), 1);

    ASSERT_EQ(world->host.UserLog().size(), 1u);
    EXPECT_EQ(world->host.UserLog()[0].kind, sim::UserRecord::Kind::ErrorAlert);
    EXPECT_EQ(
        world->host.UserLog()[0].text,
        "Could not establish Live Link to Kestro. Please ensure COM libraries are registered and try again.");
    // One state follows the failed attempt, so the panel is told that the link is still
    // disconnected.
    ASSERT_EQ(bridge->Dispatched(kUpdate).size(), 1u);
    EXPECT_EQ(Value(LastData(), "statusText"), "Disconnected");
}

// The plug-in object as the Open and Update buttons reach it: each command, and the panel states
// sent by then.
class CommandRecorder final : public PluginCommands {
public:
    explicit CommandRecorder(const plugplugsim::Bridge& bridge) : bridge_(bridge) {}
    ASErr SetStructuralDesignMenuChecked(bool) override { return kNoErr; }
    ASErr SetLiveLinkMenuChecked(bool) override { return kNoErr; }
    void UpdateKestroFromCurrentDocument() override { Record("update"); }
    void OpenFromKestro() override { Record("open"); }
    void RefreshLiveLinkPanel() noexcept override {}

    std::vector<std::string> commands;

private:
    // Notes how many states had been sent when the command ran, which puts the order of command
    // and state into one comparable string.
    void Record(const std::string& command)
    {
        commands.push_back(command + " after " + std::to_string(bridge_.Dispatched(kUpdate).size()) +
                           " states");
    }
    // A reference, so the bridge has to outlive the recorder.
    const plugplugsim::Bridge& bridge_;
};

TEST_F(LiveLinkPanel, TheOpenAndUpdateButtonsRunThePluginsCommandsThenSendTheState)
{
    CommandRecorder commands(*bridge);
    // The buttons reach the plug-in through this global pointer, so the recorder takes the
    // plug-in's place here.
    GlobalPluginInstance.store(&commands);

    EXPECT_EQ(
        bridge->Send("com.adobe.csxs.events.illustratorkestroui.LiveLinkOpenButtonClick", kPanelId, nullptr),
        1);
    EXPECT_EQ(bridge->Send("com.adobe.csxs.events.illustratorkestroui.LiveLinkUpdateKestroButtonClick",
                           kPanelId, "ignored"),
              1);

    // Open runs with no state sent yet and its state follows, so Update finds one. If the state
    // were sent first, the counts would be 1 and 2.
    EXPECT_EQ(commands.commands, (std::vector<std::string>{"open after 0 states", "update after 1 states"}));
    EXPECT_EQ(bridge->Dispatched(kUpdate).size(), 2u);
    // The recorder is a local object, so the pointer has to leave it before the test returns.
    GlobalPluginInstance.store(&*plugin);
}

TEST_F(LiveLinkPanel, TheReadyEventSendsTheStateAndFollowsOnlyThisPanelsWindow)
{
    EXPECT_EQ(bridge->Send(kReady, kPanelId, "true"), 1);
    EXPECT_TRUE(panel->shown);
    EXPECT_EQ(bridge->Dispatched(kUpdate).size(), 1u);

    // The event still reaches the listener, which has to compare the window's id before it moves
    // the flag.
    EXPECT_EQ(bridge->SendWindowVisibility(kStructuralDesignId, "false"), 1);
    EXPECT_TRUE(panel->shown) << "another panel's window";
    // Capitals do not make this a hide: the panel was shown and stays so.
    EXPECT_EQ(bridge->SendWindowVisibility(kPanelId, "TRUE"), 1);
    EXPECT_TRUE(panel->shown);
    EXPECT_EQ(bridge->SendWindowVisibility(kPanelId, "false"), 1);
    EXPECT_FALSE(panel->shown);
}

TEST_F(LiveLinkPanel, WhileThePluginIsNotRunningThePanelIsShownTheLinkButNothingTouchesTheHost)
{
    GlobalPluginInstance.store(nullptr);
    // Waiting is chosen because the button then means disconnect: a click that took effect would
    // visibly drop the link, and each state sent can be recognised by its text.
    SetLink(LiveLinkState::Waiting, LiveLinkWaitReason::None, "", false);

    // Connect and the two settings need the host (its alert, its store): they do nothing.
    EXPECT_EQ(bridge->Send(kConnectClick, kPanelId, nullptr), 1);
    EXPECT_EQ(bridge->Send(kQuality, kPanelId, "<payload><graphicQuality>3</graphicQuality></payload>"), 1);
    EXPECT_EQ(bridge->Send(kAutoUpdate, kPanelId, "<payload><autoUpdate>true</autoUpdate></payload>"), 1);
    // Asked without a type: the three events above sent nothing at all, not even a state.
    EXPECT_TRUE(bridge->Dispatched().empty());

    // Open and Update run no command but show the link's state; Ready shows it and follows the window.
    EXPECT_EQ(
        bridge->Send("com.adobe.csxs.events.illustratorkestroui.LiveLinkOpenButtonClick", kPanelId, nullptr),
        1);
    EXPECT_EQ(bridge->Send("com.adobe.csxs.events.illustratorkestroui.LiveLinkUpdateKestroButtonClick",
                           kPanelId, nullptr),
              1);
    EXPECT_EQ(bridge->Send(kReady, kPanelId, "true"), 1);
    EXPECT_TRUE(panel->shown);
    EXPECT_EQ(bridge->SendWindowVisibility(kPanelId, "false"), 1);
    EXPECT_FALSE(panel->shown);

    const auto states = bridge->Dispatched(kUpdate);
    // One state each for Open, Update and Ready. The visibility event moves the flag but sends
    // none.
    ASSERT_EQ(states.size(), 3u);
    for (const auto& sent : states) {
        EXPECT_EQ(Value(sent.data.value_or(""), "statusText"), "Waiting");
    }
    EXPECT_TRUE(world->host.UserLog().empty());
    EXPECT_EQ(preferences.liveLinkGraphicQuality, 0);
    EXPECT_FALSE(preferences.liveLinkAutoUpdate);
    // Nothing was ever written for the quality, which is stricter than finding a 0 in the store.
    EXPECT_EQ(StoredQuality(), std::nullopt);
    {
        // The lock ends with this block, since the teardown destroys the link and a mutex must not
        // be destroyed while held.
        std::lock_guard lock(link->mutex);
        EXPECT_EQ(link->state, LiveLinkState::Waiting) << "Connect did not drop the link";
    }
    GlobalPluginInstance.store(&*plugin);
}

TEST_F(LiveLinkPanel, ListenersIgnoreANullEventOrContext)
{
    // A complete event, so that in the second call the null context alone is what stops the
    // listener.
    const CsxsEvent click{kConnectClick, 1, nullptr, kPanelId, nullptr};
    LiveLinkPanelController::OnLiveLinkConnectDisconnectButtonClick(nullptr, panel.get());
    LiveLinkPanelController::OnLiveLinkConnectDisconnectButtonClick(&click, nullptr);
    LiveLinkPanelController::OnLiveLinkReady(nullptr, panel.get());

    // A connect attempt would have left an alert in the log and a state on the bridge, as the
    // failed connection above does, so both being empty shows that the listeners returned early.
    EXPECT_TRUE(world->host.UserLog().empty());
    EXPECT_TRUE(bridge->Dispatched().empty());
}

} // namespace
