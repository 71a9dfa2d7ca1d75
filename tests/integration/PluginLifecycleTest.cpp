// The real plug-in library in the simulated host: start-up, the messages it answers, shut-down,
// unload and reload, and a start-up the host refuses. Every scenario ends with the host holding
// nothing of the plug-in's but the one access reference that keeps it locked for the process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AIShellSuites.h"
#include "IllustratorHost/Host.h"
#include "LibraryAddressRanges.h"
#include "PluginSuites.h"
#include "SuitePositions.h"

namespace {

class PluginLifecycle : public testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(host.Load(KESTRO_PLUGIN_PATH, &why)) << why;
    }

    ASErr NotifyAs(AINotifierHandle notifier, const char* selector)
    {
        AINotifierMessage message{};
        message.notifier = notifier;
        message.type = "Some Other Notifier";
        return host.Send(kCallerAINotify, selector, message);
    }

    int Suites() const { return host.Live(sim::HostObject::Suite); }

    sim::Host host;
};

TEST_F(PluginLifecycle, StartsAnswersEveryMessageAndShutsDownGivingEverythingBack)
{
    ASSERT_EQ(host.Startup(), kNoErr);
    EXPECT_NE(host.Globals(), nullptr);
    EXPECT_EQ(host.AcquireLog(), kSuitesInOrder);
    EXPECT_EQ(host.PluginName(), "IllustratorKestroPlugin");
    EXPECT_EQ(host.Notifiers().size(), 8U) << "the framework's two and the plug-in's six";

    for (const auto& [caller, selector] : std::vector<std::pair<const char*, const char*>>{
             {"SP Interface", "About"},
             {"SP Cache", "Plug-in Purge"},
             {"AI Tool", "AI Mouse Down"},
             {"AI Tool", "AI Reselect"},
             {"Unknown Caller", "Unknown Selector"},
         }) {
        EXPECT_EQ(host.Send(caller, selector), kNoErr) << caller << " / " << selector;
    }
    const int pushes = host.CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext));
    EXPECT_EQ(NotifyAs(reinterpret_cast<AINotifierHandle>(0x7), "AI Not A Notify"), kNoErr);
    EXPECT_EQ(host.CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext)), pushes + 1);
    EXPECT_EQ(host.CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PopAppContext)),
              host.CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext)));

    EXPECT_EQ(host.Shutdown(), kNoErr);
    EXPECT_EQ(host.Globals(), nullptr);
    EXPECT_EQ(host.ReleaseLog(), kSuitesInOrder) << "released in table order, the seven basic suites first";
    EXPECT_EQ(host.Outstanding(), "");
    EXPECT_EQ(host.HeldAccessRefs(), 1) << "the plug-in locks itself for the process";
}

TEST_F(PluginLifecycle, ARefusedSuiteFailsStartUpAndLeavesNothingBehind)
{
    host.RefuseSuite("AI User Suite");

    EXPECT_EQ(host.Startup(), kSuiteNotFoundErr);

    EXPECT_EQ(host.Globals(), nullptr);
    const std::vector<std::string> before = FirstSuites(SuitesBefore("AI User Suite"));
    EXPECT_EQ(host.AcquireLog(), before);
    EXPECT_EQ(host.ReleaseLog(), before);
    EXPECT_EQ(host.Send("AI Menu", "AI Go"), kNoErr);
    EXPECT_EQ(host.Notify(kAIDocumentOpenedNotifier), kNoErr);
    EXPECT_EQ(host.Shutdown(), kNoErr);
    EXPECT_EQ(host.Outstanding(), "");
    EXPECT_EQ(host.HeldAccessRefs(), 0);
}

TEST_F(PluginLifecycle, AStartUpThatThrowsFailsWithTheHostsCodeAndLeavesNothingBehind)
{
    // The first host string of the start-up cannot be made: the string wrapper throws the host's
    // code out of the start-up, and the entry point turns it into the answer.
    const ASErr kNoString = MakeFourCharCode("NOST");
    host.FailCall(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Initialize), 1, kNoString);

    EXPECT_EQ(host.Startup(), kNoString);

    EXPECT_EQ(host.Globals(), nullptr);
    EXPECT_EQ(host.HeldAccessRefs(), 0) << "the framework's lock went back with the failure";
    EXPECT_EQ(host.Send("AI Menu", "AI Go"), kNoErr);
    EXPECT_EQ(host.Shutdown(), kNoErr);
    EXPECT_EQ(host.Outstanding(), "");
}

TEST_F(PluginLifecycle, UnloadGivesBackTheSuitesAndReloadTakesThemAgain)
{
    ASSERT_EQ(host.Startup(), kNoErr);
    void* object = host.Globals();

    EXPECT_EQ(host.Unload(), kNoErr);
    EXPECT_EQ(Suites(), 0);
    EXPECT_TRUE(host.Loaded()) << "the lock keeps the code in memory";
    EXPECT_EQ(host.Send("AI Menu", "AI Go"), kNoErr);

    EXPECT_EQ(host.Reload(), kNoErr);
    EXPECT_EQ(host.Globals(), object);
    EXPECT_EQ(Suites(), static_cast<int>(kPluginSuites.size()));
    EXPECT_EQ(host.Send("SP Interface", "About"), kNoErr);

    EXPECT_EQ(host.Shutdown(), kNoErr);
    EXPECT_EQ(host.Outstanding(), "");
    EXPECT_EQ(host.HeldAccessRefs(), 1);
}

TEST_F(PluginLifecycle, AnUnlockedPluginIsRebuiltOnTheReloadedCodeWhereverItLands)
{
    // Without an access reference the host closes the library on unload, so the object outlives
    // the code it was built with. The old code's place stays occupied until the end, so anything
    // still pointing into it faults instead of finding the same code there again.
    host.FailCall(kSPAccessSuite, PositionOf(&SPAccessSuite::AcquirePlugin), 1, MakeFourCharCode("LOCK"));
    ASSERT_EQ(host.Startup(), kNoErr);
    ASSERT_EQ(host.HeldAccessRefs(), 0);
    kestro::LibraryAddressRanges oldCode(KESTRO_PLUGIN_PATH);
    ASSERT_FALSE(oldCode.Empty());

    EXPECT_EQ(host.Unload(), kNoErr);
    EXPECT_FALSE(host.Loaded());
    ASSERT_FALSE(kestro::IsLibraryLoaded(KESTRO_PLUGIN_PATH)) << "the code is really unmapped";
    ASSERT_TRUE(oldCode.Occupy());

    EXPECT_EQ(host.Reload(), kNoErr);
    EXPECT_FALSE(kestro::LibraryAddressRanges(KESTRO_PLUGIN_PATH).Overlaps(oldCode));
    EXPECT_EQ(Suites(), static_cast<int>(kPluginSuites.size()));
    EXPECT_EQ(host.Send("SP Cache", "Plug-in Purge"), kNoErr);
    EXPECT_EQ(NotifyAs(reinterpret_cast<AINotifierHandle>(0x7), kSelectorAINotify), kNoErr);

    EXPECT_EQ(host.Shutdown(), kNoErr);
    EXPECT_EQ(host.Globals(), nullptr);
    EXPECT_EQ(host.Outstanding(), "");
}

} // namespace
