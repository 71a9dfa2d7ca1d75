// The panels through the real plug-in library in the simulated host: the host's CEP bridge found in
// the application folder (or missing), menu items opening panels, and every library handle, host
// object and listener given back at shut-down.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "IllustratorHost/Host.h"
#include "PlugPlugSim/Bridge.h"
#include "WindowsStandIn/LibraryAccounting.h"

namespace {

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

std::filesystem::path FolderWithoutBridge()
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kestro-host-without-bridge";
    std::filesystem::create_directories(folder);
    return folder;
}

class PanelsInHost : public testing::Test {
protected:
    void StartHost(const std::filesystem::path& applicationFolder)
    {
        handlesBefore = winsim::LiveLibraryHandles();
        sim::HostOptions options;
        options.applicationFolder = applicationFolder;
        host.emplace(std::move(options));
        std::string why;
        ASSERT_TRUE(host->Load(KESTRO_PLUGIN_PATH, &why)) << why;
        ASSERT_EQ(host->Startup(), kNoErr);
    }

    void ShutDownAndExpectEverythingGivenBack()
    {
        ASSERT_EQ(host->Shutdown(), kNoErr);
        EXPECT_EQ(host->Outstanding(), "");
        EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore);
        EXPECT_EQ(winsim::ForeignLibraryFrees(), 0);
        EXPECT_EQ(bridge.ListenerCount(), 0);
    }

    // The test's hold on the bridge of the host's application folder; it outlives the host.
    plugplugsim::Bridge bridge{KESTRO_APPLICATION_FOLDER};
    std::optional<sim::Host> host;
    int handlesBefore = 0;
};

TEST_F(PanelsInHost, ThePreferencesItemOpensTheDialogThroughTheHostsBridge)
{
    StartHost(KESTRO_APPLICATION_FOLDER);
    EXPECT_GT(winsim::LiveLibraryHandles(), handlesBefore);
    EXPECT_FALSE(bridge.IsExtensionOpen(kPreferencesId));

    EXPECT_EQ(host->SelectMenuItem(kPreferencesItem), kNoErr);
    EXPECT_TRUE(bridge.IsExtensionOpen(kPreferencesId));

    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(PanelsInHost, TheDialogListensFromSetupCompleteAndItsSettingsReachTheStoreAtOnce)
{
    StartHost(KESTRO_APPLICATION_FOLDER);
    EXPECT_EQ(bridge.Send(kPreferencesReady, kPreferencesId, ""), 0) << "no listener before the host's setup";

    ASSERT_EQ(host->Notify(kSetupComplete), kNoErr);
    EXPECT_EQ(bridge.ListenerCount(kPreferencesReady), 1);
    EXPECT_EQ(host->SelectMenuItem(kPreferencesItem), kNoErr);

    EXPECT_EQ(bridge.Send(kPreferencesReady, kPreferencesId, ""), 1);
    const auto update = bridge.Dispatched(kUpdatePreferences);
    ASSERT_EQ(update.size(), 1u);
    EXPECT_NE(update[0].data->find("<needsLiveLinkPrefs>true</needsLiveLinkPrefs>"), std::string::npos);
    EXPECT_NE(update[0].data->find("<resizeArtboardMatchText>Cut</resizeArtboardMatchText>"),
              std::string::npos)
        << "the default match text: " << *update[0].data;

    host->AnswerDirectoryDialogs({std::filesystem::path(u8"/srv/K\u00e4stro")});
    EXPECT_EQ(bridge.Send(kChooseClick, kPreferencesId, ""), 1);
    const auto folder = bridge.Dispatched(kUpdateWorkingDirectory);
    ASSERT_EQ(folder.size(), 1u);
    EXPECT_EQ(folder[0].data, "<payload><workingDirText>/srv/K\xc3\xa4stro</workingDirText></payload>");

    EXPECT_EQ(
        bridge.Send(
            kPreferencesOk, kPreferencesId,
            "<payload><neverPrompt>true</neverPrompt><resizeArtboardMatchText></resizeArtboardMatchText>"
            "<workingDirText>/srv/K\xc3\xa4stro</workingDirText></payload>"),
        1);
    EXPECT_EQ(host->StoredBoolean(kPrefix, "NeverPromptIllustratorKestroPreference"), 1);
    EXPECT_EQ(host->StoredString(kPrefix, "ResizeArtboardMatchStringIllustratorKestroPreference"), "");
    EXPECT_EQ(host->StoredString(kPrefix, "LiveLinkWorkingDirStringIllustratorKestroPreference"),
              "/srv/K\xc3\xa4stro");

    ShutDownAndExpectEverythingGivenBack();
    // The panels outlive the plug-in's objects: their events now reach no one.
    EXPECT_EQ(bridge.Send(kPreferencesReady, kPreferencesId, ""), 0);
    EXPECT_EQ(bridge.Send(kPreferencesOk, kPreferencesId, "<payload></payload>"), 0);
    EXPECT_EQ(bridge.Dispatched(kUpdatePreferences).size(), 1u);
}

TEST_F(PanelsInHost, WithoutABridgeInTheApplicationFolderThePluginStartsAndOpensNothing)
{
    StartHost(FolderWithoutBridge());
    EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore);

    EXPECT_EQ(host->SelectMenuItem(kPreferencesItem), kNoErr);
    EXPECT_EQ(bridge.OpenExtensionCount(), 0);
    EXPECT_EQ(host->Notify(kSetupComplete), kNoErr);
    EXPECT_EQ(bridge.ListenerCount(), 0);
    EXPECT_TRUE(host->UserLog().empty());

    ShutDownAndExpectEverythingGivenBack();
    EXPECT_TRUE(bridge.Dispatched().empty());
}

} // namespace
