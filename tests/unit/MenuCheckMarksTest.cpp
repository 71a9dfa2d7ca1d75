// The menu check marks the panels set from outside a host message: inside a pushed application
// context that is popped on every path once the push succeeded.
#include <gtest/gtest.h>

#include "InProcessHost.h"
#include "SuitePositions.h"
#include "shell/IllustratorKestroPlugin.h"

namespace {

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
        const int pushes = world.host.CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext));
        EXPECT_NE((plugin.*set)(true), kNoErr);
        EXPECT_EQ(world.host.CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext)),
                  pushes + 1);
        EXPECT_EQ(world.host.CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PopAppContext)),
                  pushes + 1);
        EXPECT_EQ(world.host.Live(sim::HostObject::AppContext), 0);
    }
}

TEST_F(MenuCheckMarks, AFailedPushIsReturnedAndNothingIsChecked)
{
    const ASErr refused = MakeFourCharCode("NOPE");
    world.host.FailCall(kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext), 1, refused);
    EXPECT_EQ(plugin.SetLiveLinkMenuChecked(false), refused);
    EXPECT_EQ(world.host.CallCount(kAIMenuSuite, PositionOf(&AIMenuSuite::CheckItem)), 0);
    EXPECT_EQ(world.host.CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PopAppContext)), 0);
}

} // namespace
