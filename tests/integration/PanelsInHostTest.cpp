// The panels through the real plug-in library in the simulated host: the host's CEP bridge found in
// the application folder (or missing), menu items opening panels, and every library handle, host
// object and listener given back at shut-down.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "AIShellSuites.h"
#include "IllustratorHost/Host.h"
#include "KestroDocuments.h"
#include "LibraryAddressRanges.h"
#include "PayloadItems.h"
#include "PlugPlugSim/Bridge.h"
#include "SuitePositions.h"
#include "WindowsStandIn/LibraryAccounting.h"

namespace {

// The tests speak for the panels with the Ready, OkClick and ChooseClick events, and look for the
// Update events among those the plug-in dispatched. These texts must match the plug-in's own,
// character for character.
constexpr char kPreferencesId[] = "com.brundsoftware.illustratorkestroui.preferences";
constexpr char kPreferencesItem[] = "IllustratorKestroPreferencesObject";
constexpr char kSetupComplete[] = "AI CSXS PlugPlug Setup Complete";
constexpr char kPreferencesReady[] = "com.adobe.csxs.events.illustratorkestroui.PreferencesReady";
constexpr char kPreferencesOk[] = "com.adobe.csxs.events.illustratorkestroui.PreferencesOkClick";
constexpr char kChooseClick[] = "com.adobe.csxs.events.illustratorkestroui.WorkingDirChooseClick";
constexpr char kUpdatePreferences[] = "com.adobe.csxs.events.illustratorkestroui.UpdatePreferences";
constexpr char kUpdateWorkingDirectory[] =
    "com.adobe.csxs.events.illustratorkestroui.UpdatePreferencesWorkingDirectory";
constexpr char kPrefix[] = "IllustratorKestroPlugin";
constexpr char kStructuralDesignId[] = "com.brundsoftware.illustratorkestroui.structuraldesign";
constexpr char kLiveLinkId[] = "com.brundsoftware.illustratorkestroui.livelink";
constexpr char kStructuralDesignItem[] = "IllustratorKestroStructuralDesignObject";
constexpr char kStructuralDesignReady[] = "com.adobe.csxs.events.illustratorkestroui.StructuralDesignReady";
constexpr char kUpdateStructuralDesign[] = "com.adobe.csxs.events.illustratorkestroui.UpdateStructuralDesign";

// Gives an application folder that holds no bridge. Repeated runs share the folder, since
// create_directories accepts one that already exists, so nothing may be put into it.
std::filesystem::path FolderWithoutBridge()
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kestro-host-without-bridge";
    std::filesystem::create_directories(folder);
    return folder;
}

// Runs the built plug-in in a fresh host while the test keeps its own hold on the bridge.
// StartHost must come first, because the other helpers use the host it makes. The host object
// stays alive after its shut-down, so a test can still read the stored preferences, and the bridge
// can still be sent events to show that no listener is left.
class PanelsInHost : public testing::Test {
protected:
    // With refuseLock the host refuses the plug-in's lock in memory, so an unload closes its code.
    void StartHost(const std::filesystem::path& applicationFolder, bool refuseLock = false)
    {
        // Counted before the host exists, so whatever the plug-in takes while loading or starting
        // shows as a surplus. The bridge member is built before the test body runs, so any handle
        // of its own is already in this baseline.
        handlesBefore = winsim::LiveLibraryHandles();
        sim::HostOptions options;
        options.applicationFolder = applicationFolder;
        // Replaces the host of an earlier call, which lets one test start several hosts in turn.
        host.emplace(std::move(options));
        std::string why;
        ASSERT_TRUE(host->Load(KESTRO_PLUGIN_PATH, &why)) << why;
        // Set between the load and the start-up, because the plug-in asks for its lock while
        // starting. Set any later, the refusal would miss that request and the code would stay in
        // memory on unload.
        if (refuseLock) {
            host->FailCall(kSPAccessSuite, PositionOf(&SPAccessSuite::AcquirePlugin), 1,
                           MakeFourCharCode("LOCK"));
        }
        // Must succeed with the lock refused as well: the plug-in runs on without it.
        ASSERT_EQ(host->Startup(), kNoErr);
    }

    // Finds the item by key. A missing key records a failure besides returning false, so an
    // EXPECT_FALSE on a mistyped key cannot pass unnoticed.
    bool Checked(const std::string& key) const
    {
        for (const sim::Host::MenuItem& item : host->MenuItems()) {
            if (item.key == key) {
                return item.checked;
            }
        }
        ADD_FAILURE() << "no menu item " << key;
        return false;
    }

    // Ends a scenario: the shut-down has to come first, as the checks below describe what is left
    // after it.
    void ShutDownAndExpectEverythingGivenBack()
    {
        ASSERT_EQ(host->Shutdown(), kNoErr);
        EXPECT_EQ(host->Outstanding(), "");
        // An equality, so ending below the baseline fails just as a handle still held does.
        EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore);
        EXPECT_EQ(winsim::ForeignLibraryFrees(), 0);
        EXPECT_EQ(bridge.ListenerCount(), 0);
    }

    // The test's hold on the bridge of the host's application folder; it outlives the host.
    plugplugsim::Bridge bridge{KESTRO_APPLICATION_FOLDER};
    // Empty until StartHost, since the application folder differs between tests and the handles
    // must be counted first.
    std::optional<sim::Host> host;
    int handlesBefore = 0;
};

TEST_F(PanelsInHost, ThePreferencesItemOpensTheDialogThroughTheHostsBridge)
{
    StartHost(KESTRO_APPLICATION_FOLDER);
    // The start-up alone loads the bridge; opening the dialog is left to the menu item.
    EXPECT_GT(winsim::LiveLibraryHandles(), handlesBefore);
    EXPECT_FALSE(bridge.IsExtensionOpen(kPreferencesId));

    EXPECT_EQ(host->SelectMenuItem(kPreferencesItem), kNoErr);
    EXPECT_TRUE(bridge.IsExtensionOpen(kPreferencesId));

    // The plug-in remembers nothing of the dialog: a second selection asks the bridge again.
    bridge.FailExtensionCalls(kPlugPlugErrorCodeUnknown);
    // Had the plug-in remembered the open dialog and skipped the call, the answer would be kNoErr.
    // This item passes the bridge's code on unchanged, whereas the structural design item turns
    // the same code into kCantHappenErr.
    EXPECT_EQ(host->SelectMenuItem(kPreferencesItem), kPlugPlugErrorCodeUnknown) << "the bridge's own answer";
    bridge.FailExtensionCalls(kPlugPlugErrorCodeSuccess);

    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(PanelsInHost, TheDialogListensFromSetupCompleteAndItsSettingsReachTheStoreAtOnce)
{
    StartHost(KESTRO_APPLICATION_FOLDER);
    // Send answers with the number of listeners the event reached: 0 here, 1 once the setup
    // notifier has made the plug-in register.
    EXPECT_EQ(bridge.Send(kPreferencesReady, kPreferencesId, ""), 0) << "no listener before the host's setup";

    ASSERT_EQ(host->Notify(kSetupComplete), kNoErr);
    EXPECT_EQ(bridge.ListenerCount(kPreferencesReady), 1);
    EXPECT_EQ(host->SelectMenuItem(kPreferencesItem), kNoErr);

    EXPECT_EQ(bridge.Send(kPreferencesReady, kPreferencesId, ""), 1);
    // The bridge keeps what was dispatched for the whole test, so a size of 1 means that one Ready
    // event brought exactly one answer.
    const auto update = bridge.Dispatched(kUpdatePreferences);
    ASSERT_EQ(update.size(), 1u);
    EXPECT_NE(update[0].data->find("<needsLiveLinkPrefs>true</needsLiveLinkPrefs>"), std::string::npos);
    EXPECT_NE(update[0].data->find("<resizeArtboardMatchText>Cut</resizeArtboardMatchText>"),
              std::string::npos)
        << "the default match text: " << *update[0].data;

    // Queued before the click, because the plug-in opens the folder dialog while it handles that
    // event.
    host->AnswerDirectoryDialogs({std::filesystem::path(u8"/srv/K\u00e4stro")});
    EXPECT_EQ(bridge.Send(kChooseClick, kPreferencesId, ""), 1);
    const auto folder = bridge.Dispatched(kUpdateWorkingDirectory);
    ASSERT_EQ(folder.size(), 1u);
    // The whole payload is compared, with the folder in UTF-8: the character U+00E4 of the chosen
    // path becomes the two bytes C3 A4.
    EXPECT_EQ(folder[0].data, "<payload><workingDirText>/srv/K\xc3\xa4stro</workingDirText></payload>");

    EXPECT_EQ(
        bridge.Send(
            kPreferencesOk, kPreferencesId,
            "<payload><neverPrompt>true</neverPrompt><resizeArtboardMatchText></resizeArtboardMatchText>"
            "<workingDirText>/srv/K\xc3\xa4stro</workingDirText></payload>"),
        1);
    // Read while the plug-in is still running, so the settings cannot be waiting for the shut-down
    // to be saved.
    EXPECT_EQ(host->StoredBoolean(kPrefix, "NeverPromptIllustratorKestroPreference"), 1);
    // The empty text sent by the dialog is a value of its own: it is stored as empty and does not
    // fall back to the default "Cut" shown earlier.
    EXPECT_EQ(host->StoredString(kPrefix, "ResizeArtboardMatchStringIllustratorKestroPreference"), "");
    EXPECT_EQ(host->StoredString(kPrefix, "LiveLinkWorkingDirStringIllustratorKestroPreference"),
              "/srv/K\xc3\xa4stro");

    ShutDownAndExpectEverythingGivenBack();
    // The panels outlive the plug-in's objects: their events now reach no one.
    EXPECT_EQ(bridge.Send(kPreferencesReady, kPreferencesId, ""), 0);
    EXPECT_EQ(bridge.Send(kPreferencesOk, kPreferencesId, "<payload></payload>"), 0);
    // Still the one update from before the shut-down, so the late Ready event was not answered.
    EXPECT_EQ(bridge.Dispatched(kUpdatePreferences).size(), 1u);
}

TEST_F(PanelsInHost, TheStructuralDesignItemOpensAndClosesThePanelWithItsCheckMark)
{
    StartHost(KESTRO_APPLICATION_FOLDER);

    EXPECT_EQ(host->SelectMenuItem(kStructuralDesignItem), kNoErr);
    EXPECT_TRUE(bridge.IsExtensionOpen(kStructuralDesignId));
    EXPECT_TRUE(Checked(kStructuralDesignItem));

    // The same item toggles: with the panel shown, selecting it closes the panel and clears the
    // mark.
    EXPECT_EQ(host->SelectMenuItem(kStructuralDesignItem), kNoErr);
    EXPECT_FALSE(bridge.IsExtensionOpen(kStructuralDesignId));
    EXPECT_FALSE(Checked(kStructuralDesignItem));

    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(PanelsInHost, APanelThatWillNotOpenOrCloseAnswersCantAndLeavesTheCheckMark)
{
    StartHost(KESTRO_APPLICATION_FOLDER);
    bridge.FailExtensionCalls(kPlugPlugErrorCodeUnknown);

    // The check mark follows the bridge's success, not the selection: a refused opening leaves it
    // clear, and the refused closing further down leaves it set.
    EXPECT_EQ(host->SelectMenuItem(kStructuralDesignItem), kCantHappenErr);
    EXPECT_FALSE(Checked(kStructuralDesignItem));
    EXPECT_FALSE(bridge.IsExtensionOpen(kStructuralDesignId));

    // The flag went back with the failure, so the next selection opens the panel.
    bridge.FailExtensionCalls(kPlugPlugErrorCodeSuccess);
    EXPECT_EQ(host->SelectMenuItem(kStructuralDesignItem), kNoErr);
    EXPECT_TRUE(Checked(kStructuralDesignItem));
    bridge.FailExtensionCalls(kPlugPlugErrorCodeUnknown);
    EXPECT_EQ(host->SelectMenuItem(kStructuralDesignItem), kCantHappenErr);
    EXPECT_TRUE(Checked(kStructuralDesignItem));
    EXPECT_TRUE(bridge.IsExtensionOpen(kStructuralDesignId));
    bridge.FailExtensionCalls(kPlugPlugErrorCodeSuccess);

    ShutDownAndExpectEverythingGivenBack();
}

// The plug-in keeps its lock here, so an unload gives back its suites but leaves its code in
// memory and its listeners registered. Those listeners are still called and must do nothing until
// a reload succeeds.
TEST_F(PanelsInHost, WhileThePluginIsUnloadedThePanelsEventsReachNoOne)
{
    struct Case {
        const char* name;
        bool reloadRefused;
        // The check mark before the unload; the window then says the opposite.
        bool panelOpen;
    };
    const Case cases[] = {
        {"after an unload", false, true},
        {"after a reload whose suites are refused", true, false},
    };
    // Each pass has its own host, but the bridge is shared and its list of dispatched events
    // carries over from the first pass. That is why the checks compare with a count taken in the
    // same pass instead of with zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartHost(KESTRO_APPLICATION_FOLDER);
        ASSERT_EQ(host->Notify(kSetupComplete), kNoErr);
        host->AnswerQuestions({1});
        // A processed document: its record is the panel's, and showing it formats lengths.
        const AIDocumentHandle document = host->OpenDocument(kestro::KestroPdf());
        ASSERT_NE(document, nullptr);
        if (c.panelOpen) {
            ASSERT_EQ(host->SelectMenuItem(kStructuralDesignItem), kNoErr);
        }
        ASSERT_EQ(Checked(kStructuralDesignItem), c.panelOpen);
        ASSERT_EQ(host->Unload(), kNoErr);
        if (c.reloadRefused) {
            // Refused after the unload, so the first start-up had its suites and just the reload
            // fails.
            host->RefuseSuite("AI Menu Suite");
            ASSERT_EQ(host->Reload(), kSuiteNotFoundErr);
        }
        // Taken after the unload or failed reload and before any event, so a difference later can
        // come only from the events or the shut-down.
        const std::size_t dispatched = bridge.Dispatched().size();
        const std::size_t seen = host->UserLog().size();
        const auto neverPrompt = host->StoredBoolean(kPrefix, "NeverPromptIllustratorKestroPreference");
        const auto workingDir =
            host->StoredString(kPrefix, "LiveLinkWorkingDirStringIllustratorKestroPreference");
        // With the panel open the mark is set and the window reports "false", which would clear it
        // if handled; with the panel closed, "true" would set it. An unchanged mark therefore
        // shows that the event was ignored.
        const char* window = c.panelOpen ? "false" : "true";

        // The panels stay open and their listeners registered, so every event still arrives.
        host->AnswerDirectoryDialogs({std::filesystem::path("/srv/elsewhere")});
        // A count of 1 proves that the listener was called. Without it, the unchanged values below
        // could just mean that the event went nowhere.
        EXPECT_EQ(bridge.Send(kPreferencesReady, kPreferencesId, ""), 1);
        EXPECT_EQ(bridge.Send(kChooseClick, kPreferencesId, ""), 1);
        EXPECT_EQ(bridge.Send(kPreferencesOk, kPreferencesId,
                              "<payload><neverPrompt>true</neverPrompt>"
                              "<workingDirText>/srv/elsewhere</workingDirText></payload>"),
                  1);
        EXPECT_GT(bridge.Send(kStructuralDesignReady, kStructuralDesignId, window), 0);
        EXPECT_GT(bridge.SendWindowVisibility(kStructuralDesignId, window), 0);

        EXPECT_EQ(bridge.Dispatched().size(), dispatched);
        EXPECT_EQ(host->UserLog().size(), seen) << "no folder dialog";
        EXPECT_EQ(host->StoredBoolean(kPrefix, "NeverPromptIllustratorKestroPreference"), neverPrompt);
        EXPECT_EQ(host->StoredString(kPrefix, "LiveLinkWorkingDirStringIllustratorKestroPreference"),
                  workingDir);
        EXPECT_EQ(Checked(kStructuralDesignItem), c.panelOpen);

        ShutDownAndExpectEverythingGivenBack();
        // Checked again after the shut-down, where a setting held back during the unload would
        // otherwise turn up in the store.
        EXPECT_EQ(host->StoredBoolean(kPrefix, "NeverPromptIllustratorKestroPreference"), neverPrompt);
    }
}

// With the lock refused, the unload really closes the library, unlike in the test before, so the
// listeners have to be removed and registered anew.
TEST_F(PanelsInHost, CodeReloadedElsewhereListensAgainAndCarriesOnWithTheOpenPanel)
{
    StartHost(KESTRO_APPLICATION_FOLDER, true);
    ASSERT_EQ(host->Notify(kSetupComplete), kNoErr);
    ASSERT_EQ(host->SelectMenuItem(kStructuralDesignItem), kNoErr);
    host->AnswerQuestions({1});
    ASSERT_NE(host->OpenDocument(kestro::KestroPdf()), nullptr);
    // The listener and handle counts before the unload are what the reload has to restore exactly:
    // fewer means something was not taken up again, more means something was taken twice.
    const int listeners = bridge.ListenerCount();
    ASSERT_GT(listeners, 0);
    const int handles = winsim::LiveLibraryHandles();

    // The old code's place stays occupied, so nothing may still point into it.
    kestro::LibraryAddressRanges oldCode(KESTRO_PLUGIN_PATH);
    // The order matters: the address ranges were read while the library was loaded, and they can
    // be occupied only once it is unmapped. After that the reloaded code has to land elsewhere,
    // and a pointer left to the old place cannot find the same code there by chance.
    ASSERT_EQ(host->Unload(), kNoErr);
    ASSERT_FALSE(kestro::IsLibraryLoaded(KESTRO_PLUGIN_PATH));
    ASSERT_TRUE(oldCode.Occupy());
    EXPECT_EQ(bridge.ListenerCount(), 0) << "the listeners went with the code";
    EXPECT_EQ(bridge.Send(kPreferencesReady, kPreferencesId, ""), 0);
    EXPECT_TRUE(bridge.IsExtensionOpen(kStructuralDesignId)) << "the panel itself stays open";

    ASSERT_EQ(host->Reload(), kNoErr);
    // No second setup notifier is sent, so the reload itself has registered the listeners again.
    EXPECT_EQ(bridge.ListenerCount(), listeners);
    EXPECT_EQ(winsim::LiveLibraryHandles(), handles);
    EXPECT_EQ(bridge.Send(kPreferencesReady, kPreferencesId, ""), 1);
    EXPECT_EQ(bridge.Dispatched(kUpdatePreferences).size(), 1u);
    EXPECT_GT(bridge.Send(kStructuralDesignReady, kStructuralDesignId, "true"), 0);
    // The document was processed before the unload, yet the panel is told there is no data: its
    // record did not survive the change of code.
    EXPECT_EQ(Value(*bridge.Dispatched(kUpdateStructuralDesign).back().data, "noDataBool"), "true")
        << "the design records start again empty";

    // The reloaded code knows the panel is shown: the item closes it.
    EXPECT_EQ(host->SelectMenuItem(kStructuralDesignItem), kNoErr);
    EXPECT_FALSE(bridge.IsExtensionOpen(kStructuralDesignId));
    EXPECT_FALSE(Checked(kStructuralDesignItem));
    // A document processed now is shown with its lengths formatted.
    host->AnswerQuestions({1});
    ASSERT_NE(host->OpenDocument(kestro::KestroPdf()), nullptr);
    // The update goes out although the panel has just been closed, and its width has been
    // formatted by the reloaded code.
    EXPECT_EQ(Value(*bridge.Dispatched(kUpdateStructuralDesign).back().data, "widthValue"), "210.00");

    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(PanelsInHost, ThePanelsWindowMovesTheCheckMarkAndTheOtherPanelsWindowDoesNot)
{
    StartHost(KESTRO_APPLICATION_FOLDER);
    ASSERT_EQ(host->Notify(kSetupComplete), kNoErr);

    // The panel restored by the host at launch says it is ready and shown.
    bridge.Send(kStructuralDesignReady, kStructuralDesignId, "true");
    // No menu item was selected, so the mark comes from the panel's own event.
    EXPECT_TRUE(Checked(kStructuralDesignItem));
    const auto content = bridge.Dispatched(kUpdateStructuralDesign);
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(Value(*content[0].data, "noDataBool"), "true");

    // Sent while the mark is set, so a handler that ignored which panel is speaking would clear
    // it.
    bridge.SendWindowVisibility(kLiveLinkId, "false");
    EXPECT_TRUE(Checked(kStructuralDesignItem));
    // Capitals must not be read as hidden. As the mark is already set, this accepts either reading
    // "TRUE" as shown or leaving the mark alone.
    bridge.SendWindowVisibility(kStructuralDesignId, "TRUE");
    EXPECT_TRUE(Checked(kStructuralDesignItem));
    bridge.SendWindowVisibility(kStructuralDesignId, "false");
    EXPECT_FALSE(Checked(kStructuralDesignItem));

    // The user closed the window, so the item opens the panel again.
    EXPECT_EQ(host->SelectMenuItem(kStructuralDesignItem), kNoErr);
    EXPECT_TRUE(bridge.IsExtensionOpen(kStructuralDesignId));
    EXPECT_TRUE(Checked(kStructuralDesignItem));

    ShutDownAndExpectEverythingGivenBack();
    EXPECT_EQ(bridge.SendWindowVisibility(kStructuralDesignId, "false"), 0);
}

TEST_F(PanelsInHost, ThePanelShowsTheProcessedDocumentsDesignUntilItCloses)
{
    StartHost(KESTRO_APPLICATION_FOLDER);
    ASSERT_EQ(host->Notify(kSetupComplete), kNoErr);
    host->AnswerQuestions({1});

    const AIDocumentHandle document = host->OpenDocument(kestro::KestroPdf());
    // An opening may send more than one update, so the last one counts as what the panel shows.
    const auto shown = bridge.Dispatched(kUpdateStructuralDesign);
    ASSERT_FALSE(shown.empty());
    const std::string& data = *shown.back().data;
    EXPECT_EQ(Value(data, "projectNameValue"), "Carton 12");
    EXPECT_EQ(Value(data, "layerNameValue"), "Main");
    EXPECT_EQ(Value(data, "faceValue"), "Inside");
    EXPECT_EQ(Value(data, "widthValue"), "210.00");
    EXPECT_EQ(Value(data, "heightValue"), "297.00");
    EXPECT_EQ(Value(data, "noDataBool"), "false");

    ASSERT_EQ(host->CloseDocument(document), kNoErr);
    const auto after = bridge.Dispatched(kUpdateStructuralDesign);
    EXPECT_EQ(Value(*after.back().data, "noDataBool"), "true");
    // The values are blanked as well, so the closed document's project name does not linger beside
    // the flag.
    EXPECT_EQ(Value(*after.back().data, "projectNameValue"), "");

    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(PanelsInHost, ThePanelFollowsTheCurrentDocumentThroughSwitchesClosesAndPreferenceChanges)
{
    StartHost(KESTRO_APPLICATION_FOLDER);
    ASSERT_EQ(host->Notify(kSetupComplete), kNoErr);
    // Asks the bridge anew on each call and returns a copy of the text. At least one update must
    // have been sent before, because back() needs a list that is not empty.
    const auto last = [this] { return *bridge.Dispatched(kUpdateStructuralDesign).back().data; };
    const auto sent = [this] { return bridge.Dispatched(kUpdateStructuralDesign).size(); };

    host->AnswerQuestions({1});
    const AIDocumentHandle carton = host->OpenDocument(kestro::KestroPdf());
    ASSERT_EQ(Value(last(), "projectNameValue"), "Carton 12");
    sim::DocumentSpec plainSpec;
    plainSpec.fileFormat = "Adobe Illustrator Any Format";
    const AIDocumentHandle plain = host->OpenDocument(plainSpec);
    EXPECT_EQ(Value(last(), "noDataBool"), "true") << "a document without a record shows no design";

    // The carton's record was kept while the other document was current, so switching back is
    // enough to show it again.
    ASSERT_EQ(host->ActivateDocument(carton), kNoErr);
    EXPECT_EQ(Value(last(), "projectNameValue"), "Carton 12");
    const std::size_t beforePreferenceChange = sent();
    ASSERT_EQ(host->Notify(kAIPreferenceChangedNotifier), kNoErr);
    // Exactly one more: a preference change sends the current design again, once.
    EXPECT_EQ(sent(), beforePreferenceChange + 1);
    EXPECT_EQ(Value(last(), "projectNameValue"), "Carton 12");

    // Closing the document without a record changes nothing by itself; the host's change to the
    // carton that follows shows the carton again.
    ASSERT_EQ(host->ActivateDocument(plain), kNoErr);
    const std::size_t beforeClose = sent();
    AIDocumentHandle closing = plain;
    // The notifier is sent alone, with the document still open in the host, to separate its effect
    // from the change of document that a real close brings.
    ASSERT_EQ(host->Notify(kAIDocumentClosedNotifier, closing), kNoErr);
    EXPECT_EQ(sent(), beforeClose);
    ASSERT_EQ(host->CloseDocument(plain), kNoErr);
    EXPECT_EQ(Value(last(), "projectNameValue"), "Carton 12");

    // Closing the carton clears the panel even though it sends no change to another document.
    ASSERT_EQ(host->CloseDocument(carton), kNoErr);
    EXPECT_EQ(Value(last(), "noDataBool"), "true");

    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(PanelsInHost, WithoutABridgeInTheApplicationFolderThePluginStartsAndOpensNothing)
{
    StartHost(FolderWithoutBridge());
    // The counterpart of the first test, where the start-up raises this count: with no bridge
    // found, no library handle is kept.
    EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore);

    // A missing bridge is not an error for the menu item, whereas a bridge that fails the call is.
    EXPECT_EQ(host->SelectMenuItem(kPreferencesItem), kNoErr);
    // The panel item still toggles its flag and check mark.
    EXPECT_EQ(host->SelectMenuItem(kStructuralDesignItem), kNoErr);
    EXPECT_TRUE(Checked(kStructuralDesignItem));
    EXPECT_EQ(host->SelectMenuItem(kStructuralDesignItem), kNoErr);
    EXPECT_FALSE(Checked(kStructuralDesignItem));
    // This is the test's own bridge from the usual folder. The zeros here and below show that the
    // plug-in did not reach it by another way.
    EXPECT_EQ(bridge.OpenExtensionCount(), 0);
    EXPECT_EQ(host->Notify(kSetupComplete), kNoErr);
    EXPECT_EQ(bridge.ListenerCount(), 0);
    EXPECT_TRUE(host->UserLog().empty());

    ShutDownAndExpectEverythingGivenBack();
    EXPECT_TRUE(bridge.Dispatched().empty());
}

} // namespace
