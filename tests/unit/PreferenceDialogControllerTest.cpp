// The Preferences dialog as the user meets it: it loads and gets its labels and the settings, OK
// stores and saves what the dialog sends, and Choose runs the host's folder dialog.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PanelTestWorld.h"
#include "PayloadItems.h"
#include "SuitePositions.h"
#include "base/PluginPreferences.h"
#include "panels/PreferenceDialogController.h"
#include "shell/IllustratorKestroPlugin.h"

namespace {

// Drives the controller through the simulated bridge: a test sends one of the dialog's events and
// then looks at the events dispatched back, the preferences record, the host's store and the
// host's log of dialogs shown. The record belongs to the fixture and the controller holds a
// pointer to it, so a test can change a setting just before an event and see it used. Folder
// dialogs take their answers from a script, which has to be set before the Choose event, because
// the dialog runs while the event is being sent. The three events differ in effect: loading only
// reads the record, OK overwrites and saves it, and Choose only sends a path back.
constexpr char kReady[] = "com.adobe.csxs.events.illustratorkestroui.PreferencesReady";
constexpr char kOkClick[] = "com.adobe.csxs.events.illustratorkestroui.PreferencesOkClick";
constexpr char kChooseClick[] = "com.adobe.csxs.events.illustratorkestroui.WorkingDirChooseClick";
constexpr char kUpdatePreferences[] = "com.adobe.csxs.events.illustratorkestroui.UpdatePreferences";
constexpr char kUpdateWorkingDirectory[] =
    "com.adobe.csxs.events.illustratorkestroui.UpdatePreferencesWorkingDirectory";
constexpr char kDialogId[] = "com.brundsoftware.illustratorkestroui.preferences";
constexpr char kPrefix[] = "IllustratorKestroPlugin";

class PreferenceDialog : public PanelTestWorld {
protected:
    void SetUp() override
    {
        Start();
        dialog = std::make_unique<PreferenceDialogController>(&preferences);
        ASSERT_EQ(dialog->AddEventListeners(), kNoErr);
    }

    // The controller is destroyed before the check, so that whatever it releases on destruction
    // already counts as given back. The base class tears down last because the check still needs
    // its world.
    void TearDown() override
    {
        dialog.reset();
        ExpectEverythingGivenBack();
        PanelTestWorld::TearDown();
    }

    // The labels, in the dialog's order, then needsLiveLinkPrefs.
    static std::string Labels()
    {
        // The numbers are dictionary string numbers, and Text turns each into the text expected.
        // Order matters, because the tests compare the whole payload as one string: moving a pair
        // here breaks them even when every label is right.
        const std::vector<std::pair<const char*, ai_int32>> labels = {
            {"neverPromptLabel", 12},         {"templateLayersLabel", 5}, {"resizeArtboardLabel", 16},
            {"resizeArtboardMatchLabel", 17}, {"fileProcessingLabel", 7}, {"okButtonLabel", 13},
            {"cancelButtonLabel", 4},         {"windowTitle", 11},        {"liveLinkLabel", 31},
            {"autoConnectLabel", 32},         {"exportMTSLabel", 33},     {"workingDirLabel", 44},
            {"workingDirChooseLabel", 43},
        };
        std::string text;
        for (const auto& [key, number] : labels) {
            text += Item(key, Text(number));
        }
        return text + Item("needsLiveLinkPrefs", "true");
    }

    // Declared before the controller that points to it, so that it is also destroyed after it.
    PluginPreferences preferences;
    std::unique_ptr<PreferenceDialogController> dialog;
};

TEST_F(PreferenceDialog, WhenLoadedItGetsItsLabelsAndTheCurrentSettings)
{
    // The values are mixed on purpose: true and false both occur, and the texts hold markup
    // characters and a non-ASCII letter, so a swapped or altered setting shows up in the payload.
    preferences.neverPrompt = true;
    preferences.makeLayersTemplate = false;
    preferences.resizeArtboard = true;
    preferences.resizeArtboardMatchString = "Cut";
    preferences.liveLinkAutoConnect = false;
    preferences.liveLinkExportMTSString = "PDF <Export> & more";
    preferences.liveLinkWorkingDirString = "/home/K\xc3\xa4stro";

    EXPECT_EQ(bridge->Send(kReady, kDialogId, ""), 1);

    const std::vector<plugplugsim::DispatchedEvent> sent = bridge->Dispatched();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kUpdatePreferences);
    EXPECT_EQ(sent[0].scope, 1);
    EXPECT_EQ(sent[0].appId, "UpdatePreferences");
    EXPECT_EQ(sent[0].extensionId, std::nullopt);
    // The labels come first, then the seven settings in a fixed order. Some keys differ from the
    // field names: makeLayersTemplate travels as templateLayers, and resizeArtboardMatchString as
    // resizeArtboardMatchText.
    EXPECT_EQ(sent[0].data, "<payload>" + Labels() + Item("neverPrompt", "true") +
                                Item("templateLayers", "false") + Item("resizeArtboard", "true") +
                                Item("resizeArtboardMatchText", "Cut") + Item("autoConnect", "false") +
                                Item("exportMTSText", "PDF <Export> & more") +
                                Item("workingDirText", "/home/K\xc3\xa4stro") + "</payload>");
}

TEST_F(PreferenceDialog, WithoutAPreferencesRecordTheValuesAreEmpty)
{
    // This second controller never registers listeners, so its methods are called directly. With a
    // null record both calls must return normally: the first still sends an event, the second has
    // nowhere to put the value.
    PreferenceDialogController orphan(nullptr);
    orphan.UpdatePreferences();
    orphan.ParsePayload("<payload><neverPrompt>true</neverPrompt></payload>");

    const std::vector<plugplugsim::DispatchedEvent> sent = bridge->Dispatched(kUpdatePreferences);
    ASSERT_EQ(sent.size(), 1u);
    std::string values;
    for (const char* key : {"neverPrompt", "templateLayers", "resizeArtboard", "resizeArtboardMatchText",
                            "autoConnect", "exportMTSText", "workingDirText"}) {
        values += Item(key, "");
    }
    // The labels do not depend on the record, so they are still complete; only the seven values
    // turn into empty items.
    EXPECT_EQ(sent[0].data, "<payload>" + Labels() + values + "</payload>");
    // Tests whether an entry exists, not its value: even a stored false would fail here.
    EXPECT_FALSE(host().StoredBoolean(kPrefix, "NeverPromptIllustratorKestroPreference"));
}

TEST_F(PreferenceDialog, OkStoresAndSavesTheSevenSettingsAndKeepsThePanelOnes)
{
    struct Expected {
        bool neverPrompt, templateLayers, resizeArtboard;
        std::string match;
        bool autoConnect;
        std::string mts, workingDir;
    };
    struct Case {
        const char* name;
        std::string payload;
        Expected expected;
    };
    // A key that the payload lacks resets its setting to false or to an empty text; it does not
    // keep the old value. Only the exact text "true" counts as true, so "True", "1" and "true "
    // with a trailing blank all give false. The & and < inside texts are written raw and must come
    // through unchanged.
    const std::vector<Case> cases = {
        {"all keys, any order",
         "<payload><workingDirText>/data/K\xc3\xa4stro</workingDirText><autoConnect>true</autoConnect>"
         "<neverPrompt>true</neverPrompt><templateLayers>true</templateLayers><resizeArtboard>true"
         "</resizeArtboard><resizeArtboardMatchText>Cut & Crease</resizeArtboardMatchText>"
         "<exportMTSText>A<B</exportMTSText></payload>",
         {true, true, true, "Cut & Crease", true, "A<B", "/data/K\xc3\xa4stro"}},
        {"empty match text",
         "<payload><resizeArtboard>true</resizeArtboard><resizeArtboardMatchText>"
         "</resizeArtboardMatchText></payload>",
         {false, false, true, "", false, "", ""}},
        {"booleans not exactly true",
         "<payload><neverPrompt>True</neverPrompt><autoConnect>1</autoConnect>"
         "<templateLayers>true </templateLayers></payload>",
         {false, false, false, "", false, "", ""}},
        {"only some keys",
         "<payload><exportMTSText>Standard</exportMTSText></payload>",
         {false, false, false, "", false, "Standard", ""}},
        {"no payload at all", "", {false, false, false, "", false, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from true and "old", so a setting that OK failed to reset is noticed.
        // For "only some keys", neverPrompt goes from true to false and the match text from "old"
        // to empty.
        preferences.neverPrompt = preferences.makeLayersTemplate = preferences.resizeArtboard = true;
        preferences.liveLinkAutoConnect = true;
        preferences.resizeArtboardMatchString = preferences.liveLinkExportMTSString = "old";
        preferences.liveLinkWorkingDirString = "old";
        // No payload key names these two settings. They get recognisable values so that the checks
        // below can tell that OK left them alone.
        preferences.liveLinkAutoUpdate = true;
        preferences.liveLinkGraphicQuality = 3;

        EXPECT_EQ(bridge->Send(kOkClick, kDialogId, c.payload.c_str()), 1);

        const Expected& e = c.expected;
        EXPECT_EQ(preferences.neverPrompt, e.neverPrompt);
        EXPECT_EQ(preferences.makeLayersTemplate, e.templateLayers);
        EXPECT_EQ(preferences.resizeArtboard, e.resizeArtboard);
        EXPECT_EQ(preferences.resizeArtboardMatchString, e.match);
        EXPECT_EQ(preferences.liveLinkAutoConnect, e.autoConnect);
        EXPECT_EQ(preferences.liveLinkExportMTSString, e.mts);
        EXPECT_EQ(preferences.liveLinkWorkingDirString, e.workingDir);
        EXPECT_TRUE(preferences.liveLinkAutoUpdate);
        EXPECT_EQ(preferences.liveLinkGraphicQuality, 3);

        // Saved to the store at once, the panel's own two settings included.
        EXPECT_EQ(host().StoredBoolean(kPrefix, "NeverPromptIllustratorKestroPreference"),
                  e.neverPrompt ? 1 : 0);
        EXPECT_EQ(host().StoredString(kPrefix, "ResizeArtboardMatchStringIllustratorKestroPreference"),
                  e.match);
        EXPECT_EQ(host().StoredString(kPrefix, "LiveLinkWorkingDirStringIllustratorKestroPreference"),
                  e.workingDir);
        EXPECT_EQ(host().StoredInteger(kPrefix, "LiveLinkGraphicQualityIllustratorKestroPreference"), 3);
    }
    // Checked after the loop, so it covers every case: OK answers the dialog with no event.
    EXPECT_TRUE(bridge->Dispatched().empty());
}

TEST_F(PreferenceDialog, ChoosingAFolderSendsItsFullPathAsUtf8WithoutStoringIt)
{
    preferences.liveLinkWorkingDirString = "/kept";
    // Built from a UTF-8 literal so that the path does not depend on the platform's narrow
    // character encoding.
    const std::filesystem::path chosen = std::filesystem::path(u8"/srv/K\u00e4stro Zeichnungen/\u56f3\u9762");
    host().AnswerDirectoryDialogs({chosen});

    EXPECT_EQ(bridge->Send(kChooseClick, kDialogId, ""), 1);

    ASSERT_EQ(host().UserLog().size(), 1u);
    EXPECT_EQ(host().UserLog()[0].kind, sim::UserRecord::Kind::DirectoryDialog);
    // The folder dialog's title is string 44, the same text that the Preferences dialog gets as
    // workingDirLabel.
    EXPECT_EQ(host().UserLog()[0].text, Text(44));
    const std::vector<plugplugsim::DispatchedEvent> sent = bridge->Dispatched();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kUpdateWorkingDirectory);
    EXPECT_EQ(sent[0].appId, "UpdateWorkingDirectory");
    EXPECT_EQ(sent[0].extensionId, std::nullopt);
    // The expected bytes are the UTF-8 forms of the path's characters: U+00E4 becomes c3 a4,
    // U+56F3 becomes e5 9b b3 and U+9762 becomes e9 9d a2.
    EXPECT_EQ(sent[0].data, "<payload><workingDirText>/srv/K\xc3\xa4stro Zeichnungen/\xe5\x9b\xb3\xe9\x9d\xa2"
                            "</workingDirText></payload>");
    // Choosing only proposes a folder to the dialog; the record changes when OK sends it back.
    EXPECT_EQ(preferences.liveLinkWorkingDirString, "/kept");
}

TEST_F(PreferenceDialog, CancellingTheFolderDialogSendsNothing)
{
    preferences.liveLinkWorkingDirString = "/kept";
    // An empty optional stands for the user cancelling. The dialog is still logged as shown, which
    // separates this case from one where it never opened.
    host().AnswerDirectoryDialogs({std::nullopt});

    EXPECT_EQ(bridge->Send(kChooseClick, kDialogId, ""), 1);

    ASSERT_EQ(host().UserLog().size(), 1u);
    EXPECT_EQ(host().UserLog()[0].kind, sim::UserRecord::Kind::DirectoryDialog);
    EXPECT_TRUE(bridge->Dispatched().empty());
    EXPECT_EQ(preferences.liveLinkWorkingDirString, "/kept");
    EXPECT_EQ(host().StoredString(kPrefix, "LiveLinkWorkingDirStringIllustratorKestroPreference"),
              std::nullopt);
}

TEST_F(PreferenceDialog, ATitleTheHostCannotMakeShowsNoDialogAndStaysInsideTheListener)
{
    // An answer is scripted although no dialog may open: if one did, this path would be sent and
    // the check for no events would fail.
    host().AnswerDirectoryDialogs({std::filesystem::path("/srv")});
    host().FailCall(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Initialize), 1,
                    MakeFourCharCode("!MEM"));

    // The send still completes with 1, so the failure must end inside the listener and not travel
    // on into the bridge.
    EXPECT_EQ(bridge->Send(kChooseClick, kDialogId, ""), 1);

    EXPECT_TRUE(host().UserLog().empty());
    EXPECT_TRUE(bridge->Dispatched().empty());
}

TEST_F(PreferenceDialog, WhileThePluginIsNotRunningTheDialogsEventsDoNothing)
{
    // Only the global instance is cleared. The controller and its listeners stay in place, so each
    // send below still returns 1, and it is the handlers that must notice there is no running
    // plugin.
    GlobalPluginInstance.store(nullptr);
    preferences.liveLinkWorkingDirString = "/kept";
    host().AnswerDirectoryDialogs({std::filesystem::path("/srv")});

    EXPECT_EQ(bridge->Send(kReady, kDialogId, ""), 1);
    EXPECT_EQ(bridge->Send(kChooseClick, kDialogId, ""), 1);
    // Both values differ from the record, where neverPrompt is false and the folder is "/kept", so
    // a handler that parsed the payload anyway would be caught.
    EXPECT_EQ(bridge->Send(kOkClick, kDialogId,
                           "<payload><neverPrompt>true</neverPrompt><workingDirText>/srv</workingDirText>"
                           "</payload>"),
              1);

    EXPECT_TRUE(bridge->Dispatched().empty());
    EXPECT_TRUE(host().UserLog().empty());
    EXPECT_FALSE(preferences.neverPrompt);
    EXPECT_EQ(preferences.liveLinkWorkingDirString, "/kept");
    EXPECT_EQ(host().StoredBoolean(kPrefix, "NeverPromptIllustratorKestroPreference"), std::nullopt);
}

} // namespace
