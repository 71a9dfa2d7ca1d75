// A host in the test process whose application folder holds a chosen build of the CEP bridge, or
// none, with the suites the panel controllers call, a published plug-in object (the panels' listeners
// act only while there is one) and the test's own hold on that bridge to play the panels. A test ends by
// checking that the host objects, the library handles and the listener registrations are all given back.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "InProcessHost.h"
#include "PlugPlugSim/Bridge.h"
#include "WindowsStandIn/LibraryAccounting.h"
#include "shell/IllustratorKestroPlugin.h"
#include "strings/StringDictionary.h"

class PanelTestWorld : public ::testing::Test {
protected:
    // Builds the host over the folder; the test's hold on the bridge is made only where the folder
    // holds one.
    void Start(const std::filesystem::path& applicationFolder = KESTRO_APPLICATION_FOLDER)
    {
        handlesBefore = winsim::LiveLibraryHandles();
        sim::HostOptions options;
        options.applicationFolder = applicationFolder;
        world = std::make_unique<InProcessHost>(std::move(options));
        world->Acquire(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, sAIUnicodeString);
        world->Acquire(kAIFoldersSuite, kAIFoldersSuiteVersion, sAIFolders);
        world->Acquire(kAIFilePathSuite, kAIFilePathSuiteVersion, sAIFilePath);
        world->Acquire(kAIUserSuite, kAIUserSuiteVersion, sAIUser);
        world->Acquire(kAIPreferenceSuite, kAIPreferenceSuiteVersion, sAIPreference);
        world->Acquire(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks);
        world->Acquire(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion, sAIStringFormatUtils);
        // Design records read the current document's metadata when they are made.
        world->Acquire(kAIDocumentSuite, kAIDocumentSuiteVersion, sAIDocument);
        // The Structural Design window sets the menu check mark through the plug-in object.
        world->Acquire(kAIContextSuite, kAIContextSuiteVersion, sAIContext);
        world->Acquire(kAIMenuSuite, kAIMenuSuiteVersion, sAIMenu);
        // Not started: it calls nothing of the host until asked. Its destructor unpublishes it.
        plugin.emplace(host().PluginRef());
        GlobalPluginInstance.store(&*plugin);
        if (std::filesystem::exists(applicationFolder / plugplugsim::kLibraryName)) {
            bridge.emplace(applicationFolder);
        }
    }

    // An application folder without the bridge library.
    static std::filesystem::path EmptyFolder()
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kestro-no-bridge";
        std::filesystem::create_directories(folder);
        return folder;
    }

    sim::Host& host() { return world->host; }

    static const std::string& Text(ai_int32 number) { return StringDictionary::Instance().GetString(number); }

    // Every controller must be gone before this.
    void ExpectEverythingGivenBack()
    {
        EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore);
        EXPECT_EQ(winsim::ForeignLibraryFrees(), 0);
        if (bridge) {
            EXPECT_EQ(bridge->ListenerCount(), 0);
        }
        EXPECT_EQ(world->ReleaseAndReportOutstanding(), "");
    }

    void TearDown() override
    {
        plugin.reset();
        bridge.reset();
        world.reset();
    }

    std::unique_ptr<InProcessHost> world;
    std::optional<IllustratorKestroPlugin> plugin;
    std::optional<plugplugsim::Bridge> bridge;
    int handlesBefore = 0;
};
