// The menu check marks the panels set from outside a host message: inside a pushed application
// context that is popped on every path once the push succeeded.
#include <gtest/gtest.h>

#include "InProcessHost.h"
#include "shell/IllustratorKestroPlugin.h"

namespace {

constexpr int kPush = 1;
constexpr int kPop = 2;

class MenuCheckMarks : public testing::Test {
protected:
    void SetUp() override
    {
        world.Acquire(kAIContextSuite, kAIContextSuiteVersion, sAIContext);
        world.Acquire(kAIMenuSuite, kAIMenuSuiteVersion, sAIMenu);
    }
    void TearDown() override { EXPECT_EQ(world.ReleaseAndReportOutstanding(), ""); }

    InProcessHost world;
    // Not started: its menu items were never made, so the host refuses every check.
    IllustratorKestroPlugin plugin{world.host.PluginRef()};
};

TEST_F(MenuCheckMarks, ARefusedCheckStillPopsTheContext)
{
    using Setter = ASErr (IllustratorKestroPlugin::*)(bool);
    for (Setter set : {&IllustratorKestroPlugin::SetStructuralDesignMenuChecked,
                       &IllustratorKestroPlugin::SetLiveLinkMenuChecked}) {
        const int pushes = world.host.CallCount(kAIContextSuite, kPush);
        EXPECT_NE((plugin.*set)(true), kNoErr);
        EXPECT_EQ(world.host.CallCount(kAIContextSuite, kPush), pushes + 1);
        EXPECT_EQ(world.host.CallCount(kAIContextSuite, kPop), pushes + 1);
        EXPECT_EQ(world.host.Live(sim::HostObject::AppContext), 0);
    }
}

TEST_F(MenuCheckMarks, AFailedPushIsReturnedAndNothingIsChecked)
{
    const ASErr refused = MakeFourCharCode("NOPE");
    world.host.FailCall(kAIContextSuite, kPush, 1, refused);
    EXPECT_EQ(plugin.SetLiveLinkMenuChecked(false), refused);
    EXPECT_EQ(world.host.CallCount(kAIMenuSuite, 16), 0);
    EXPECT_EQ(world.host.CallCount(kAIContextSuite, kPop), 0);
}

} // namespace
