// How a panel controller finds and uses the host's CEP bridge: loading it from the application
// folder, quietly doing without it or without one of its entry points, holding its own library
// handle, and never leaving a listener behind when it is deleted.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AIError.h"
#include "PanelTestWorld.h"
#include "SuitePositions.h"
#include "base/PluginPreferences.h"
#include "panels/PreferenceDialogController.h"

namespace {

// The tests drive real controllers against a simulated host and read the effects from the
// fixture's own view of the bridge: open extensions, registered listeners and dispatched events.
// Start records handlesBefore ahead of any controller, so library handle counts are always
// compared with that baseline. A controller loads the bridge while it is being constructed, which
// is why folders and faults are set up first. Each test destroys its controllers, by an inner
// block, reset or clear, before ExpectEverythingGivenBack compares the counts.
constexpr char kReady[] = "com.adobe.csxs.events.illustratorkestroui.PreferencesReady";
constexpr char kOkClick[] = "com.adobe.csxs.events.illustratorkestroui.PreferencesOkClick";
constexpr char kUpdatePreferences[] = "com.adobe.csxs.events.illustratorkestroui.UpdatePreferences";
constexpr char kDialogId[] = "com.brundsoftware.illustratorkestroui.preferences";

// The folders' position in the Folders suite and the Unicode String suite's make-from-bytes.
constexpr ASErr kHostErr = MakeFourCharCode("FLDR");

class PanelBridge : public PanelTestWorld {};

TEST_F(PanelBridge, WithoutTheBridgeLibraryNothingOpensListensOrIsSent)
{
    Start(EmptyFolder());
    // A bridge in another folder would show anything that reached it.
    plugplugsim::Bridge elsewhere(KESTRO_APPLICATION_FOLDER);
    // The preferences record is declared outside the block because the controller keeps working
    // from a pointer to it and has to go first.
    PluginPreferences preferences;
    {
        PreferenceDialogController dialog(&preferences);
        // The Bridge above was made after Start took its baseline, so this equality also relies on
        // a test's own hold not being counted as a live handle.
        EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore);
        EXPECT_EQ(dialog.LoadPlugPlugFunctions(), kCantHappenErr);

        // Opening and closing report success even with no bridge, so the result does not tell
        // whether a panel appeared. Only AddEventListeners answers with a non-zero value, 1.
        EXPECT_EQ(dialog.LoadPanelExtension(), kNoErr);
        EXPECT_EQ(dialog.UnloadPanelExtension(), kNoErr);
        EXPECT_EQ(dialog.AddEventListeners(), 1);
        dialog.UpdatePreferences();
        EXPECT_EQ(dialog.RemoveEventListeners(), kNoErr);
    }
    // The fixture's own bridge is empty for this folder, so ExpectEverythingGivenBack skips its
    // listener check and the other bridge has to be examined here.
    EXPECT_EQ(elsewhere.OpenExtensionCount(), 0);
    EXPECT_EQ(elsewhere.ListenerCount(), 0);
    EXPECT_TRUE(elsewhere.Dispatched().empty());
    ExpectEverythingGivenBack();
}

TEST_F(PanelBridge, ABridgeLackingAnEntryPointKeepsOnlyTheOnesFoundBeforeIt)
{
    struct Case {
        const char* name;
        std::filesystem::path folder;
        bool opens;
        bool listens;
        bool sends;
    };
    // The rows fix the order of the look-ups: opening survives every gap, and dispatch comes after
    // both listener functions. A missing add or remove therefore also costs dispatch, while a
    // missing dispatch costs nothing else.
    const std::vector<Case> cases = {
        {"complete", KESTRO_APPLICATION_FOLDER, true, true, true},
        {"without dispatch", KESTRO_BRIDGE_WITHOUT_DISPATCH_FOLDER, true, true, false},
        {"without add", KESTRO_BRIDGE_WITHOUT_ADD_LISTENER_FOLDER, true, false, false},
        // Listeners that could never be taken back are not added at all.
        {"without remove", KESTRO_BRIDGE_WITHOUT_REMOVE_LISTENER_FOLDER, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.folder);
        ASSERT_TRUE(bridge.has_value());
        PluginPreferences preferences;
        auto dialog = std::make_unique<PreferenceDialogController>(&preferences);
        EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore + 1);

        EXPECT_EQ(dialog->LoadPanelExtension(), kNoErr);
        EXPECT_EQ(bridge->IsExtensionOpen(kDialogId), c.opens);
        EXPECT_EQ(dialog->UnloadPanelExtension(), kNoErr);
        EXPECT_EQ(bridge->OpenExtensionCount(), 0);

        EXPECT_EQ(dialog->AddEventListeners(), c.listens ? kNoErr : 1);
        // One successful AddEventListeners call makes three registrations, one for each of the
        // controller's event handlers.
        EXPECT_EQ(bridge->ListenerCount(), c.listens ? 3 : 0);
        bridge->Send(kReady, kDialogId, "");
        dialog->UpdatePreferences();
        // A listening controller answers the ready event with one update, and the direct
        // UpdatePreferences call sends another, giving 2. Without listeners only the direct call
        // would count, and without dispatch nothing is sent, as in the last three rows.
        const size_t expectedSent = c.sends ? (c.listens ? 2 : 1) : 0;
        EXPECT_EQ(bridge->Dispatched(kUpdatePreferences).size(), expectedSent);

        dialog.reset();
        ExpectEverythingGivenBack();
        // Each pass builds a fresh world, so the old one is taken down by hand. The framework's
        // own TearDown after the last pass then resets members that are already empty.
        TearDown();
    }
}

TEST_F(PanelBridge, LoadingReportsWhyTheBridgeIsMissing)
{
    Start();
    PluginPreferences preferences;
    {
        PreferenceDialogController dialog(&preferences);
        EXPECT_EQ(dialog.LoadPlugPlugFunctions(), kNoErr);

        // The count of 1 means the next call from here on, although the constructor and the load
        // above have already used FindFolder.
        host().FailCall(kAIFoldersSuite, PositionOf(&AIFoldersSuite::FindFolder), 1, kHostErr);
        EXPECT_EQ(dialog.LoadPlugPlugFunctions(), kHostErr);

        // The host string wrapper's error passes out of the load itself.
        host().FailCall(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Initialize), 1, kHostErr);
        EXPECT_THROW(dialog.LoadPlugPlugFunctions(), ai::Error);
        // Four loads, two of them failed, still leave exactly one handle: repeated loading must
        // not pile handles up.
        EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore + 1);
    }
    ExpectEverythingGivenBack();
}

TEST_F(PanelBridge, AControllerWhoseLoadFailsInTheHostStillComesIntoBeingWithoutABridge)
{
    Start();
    // The fault is armed before construction so that the constructor's own load meets it. The same
    // ai::Error that escapes a direct LoadPlugPlugFunctions call must not escape the constructor.
    host().FailCall(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Initialize), 1, kHostErr);
    PluginPreferences preferences;
    {
        PreferenceDialogController dialog(&preferences);
        EXPECT_EQ(dialog.LoadPanelExtension(), kNoErr);
        EXPECT_FALSE(bridge->IsExtensionOpen(kDialogId));
        EXPECT_EQ(dialog.AddEventListeners(), 1);
    }
    // The second round covers the other way to fail, where the load returns an error code and
    // throws nothing.
    host().FailCall(kAIFoldersSuite, PositionOf(&AIFoldersSuite::FindFolder), 1, kHostErr);
    {
        PreferenceDialogController dialog(&preferences);
        EXPECT_EQ(dialog.AddEventListeners(), 1);
        EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore);
    }
    ExpectEverythingGivenBack();
}

TEST_F(PanelBridge, EachControllerHoldsAndFreesItsOwnLibraryHandle)
{
    Start();
    PluginPreferences preferences;
    std::vector<std::unique_ptr<PreferenceDialogController>> dialogs;
    for (int n = 0; n < 3; ++n) {
        dialogs.push_back(std::make_unique<PreferenceDialogController>(&preferences));
    }
    // All three use the same library file, yet each adds a handle of its own, so deleting one
    // cannot unload it under the others.
    EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore + 3);

    dialogs.erase(dialogs.begin());
    EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore + 2);
    // The others keep working with the library.
    for (const auto& dialog : dialogs) {
        EXPECT_EQ(dialog->LoadPanelExtension(), kNoErr);
        EXPECT_EQ(dialog->AddEventListeners(), kNoErr);
        dialog->UpdatePreferences();
    }
    EXPECT_TRUE(bridge->IsExtensionOpen(kDialogId));
    // Two controllers remain with three registrations each, which makes 6. No ready event is sent,
    // so the two updates below come from the direct calls alone.
    EXPECT_EQ(bridge->ListenerCount(), 6);
    EXPECT_EQ(bridge->Dispatched(kUpdatePreferences).size(), 2u);

    dialogs.clear();
    ExpectEverythingGivenBack();
}

TEST_F(PanelBridge, AnEventAfterTheControllerIsGoneReachesNoListener)
{
    Start();
    PluginPreferences preferences;
    auto dialog = std::make_unique<PreferenceDialogController>(&preferences);
    ASSERT_EQ(dialog->AddEventListeners(), kNoErr);
    // The host sends the setup notification twice: both registrations must go.
    ASSERT_EQ(dialog->AddEventListeners(), kNoErr);
    EXPECT_EQ(bridge->ListenerCount(kReady), 2);
    // Send returns how many listeners it reached. Both registrations answer, which accounts for
    // the two updates still counted after the controller is gone.
    EXPECT_EQ(bridge->Send(kReady, kDialogId, ""), 2);

    dialog.reset();
    EXPECT_EQ(bridge->Send(kReady, kDialogId, ""), 0);
    // The payload carries true, the opposite of the record's default, so a leftover listener
    // acting on it would show in the neverPrompt check.
    EXPECT_EQ(bridge->Send(kOkClick, kDialogId, "<payload><neverPrompt>true</neverPrompt></payload>"), 0);
    EXPECT_EQ(bridge->Dispatched(kUpdatePreferences).size(), 2u);
    EXPECT_FALSE(preferences.neverPrompt);
    ExpectEverythingGivenBack();
}

TEST_F(PanelBridge, RemovingListenersEndsThemOnceAndStopsAtTheFirstUnknownOne)
{
    Start();
    PluginPreferences preferences;
    {
        PreferenceDialogController dialog(&preferences);
        ASSERT_EQ(dialog.AddEventListeners(), kNoErr);
        EXPECT_EQ(dialog.RemoveEventListeners(), kNoErr);
        EXPECT_EQ(bridge->ListenerCount(), 0);
        // Removing again with nothing registered is a success, so callers need not track whether
        // listeners are present.
        EXPECT_EQ(dialog.RemoveEventListeners(), kNoErr);
        EXPECT_EQ(bridge->Send(kReady, kDialogId, ""), 0);
    }
    EXPECT_TRUE(bridge->Dispatched().empty());
    ExpectEverythingGivenBack();
}

TEST_F(PanelBridge, ListenersIgnoreANullEventOrContext)
{
    Start();
    PluginPreferences preferences;
    auto dialog = std::make_unique<PreferenceDialogController>(&preferences);
    // The handlers are static and receive their controller as the context pointer, so they can be
    // called here directly, without the bridge, with either argument null.
    const CsxsEvent ready{kReady, 1, nullptr, kDialogId, ""};
    const CsxsEvent ok{kOkClick, 1, nullptr, kDialogId, "<neverPrompt>true</neverPrompt>"};
    const CsxsEvent okWithoutData{kOkClick, 1, nullptr, kDialogId, nullptr};

    PreferenceDialogController::OnPreferencesReady(nullptr, dialog.get());
    PreferenceDialogController::OnPreferencesReady(&ready, nullptr);
    PreferenceDialogController::OnPreferencesOkClick(nullptr, dialog.get());
    PreferenceDialogController::OnPreferencesOkClick(&ok, nullptr);
    // This call has both a controller and an event, and lacks only the event's data.
    PreferenceDialogController::OnPreferencesOkClick(&okWithoutData, dialog.get());
    PreferenceDialogController::OnWorkingDirChooseClick(nullptr, dialog.get());
    PreferenceDialogController::OnWorkingDirChooseClick(&ready, nullptr);

    EXPECT_TRUE(bridge->Dispatched().empty());
    EXPECT_FALSE(preferences.neverPrompt);
    EXPECT_TRUE(host().UserLog().empty());
    EXPECT_FALSE(host().StoredBoolean("IllustratorKestroPlugin", "NeverPromptIllustratorKestroPreference"));
    dialog.reset();
    ExpectEverythingGivenBack();
}

} // namespace
