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

TEST_F(PanelsInHost, WithoutABridgeInTheApplicationFolderThePluginStartsAndOpensNothing)
{
    StartHost(FolderWithoutBridge());
    EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore);

    EXPECT_EQ(host->SelectMenuItem(kPreferencesItem), kNoErr);
    EXPECT_EQ(bridge.OpenExtensionCount(), 0);
    EXPECT_TRUE(host->UserLog().empty());

    ShutDownAndExpectEverythingGivenBack();
    EXPECT_TRUE(bridge.Dispatched().empty());
}

} // namespace
