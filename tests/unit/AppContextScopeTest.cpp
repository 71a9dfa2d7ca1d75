// The application-context owner for work outside a host message: an early pop gives the host's
// answer and is the only one, whatever the host said.
#include <gtest/gtest.h>

#include "InProcessHost.h"
#include "SuitePositions.h"
#include "base/AppContextScope.h"

namespace {

// Drives an AppContextScope against a simulated host and counts the pops that reach that host and
// the contexts it still holds. The scope pushes in its constructor, so SetUp acquires the context
// suite first and a refusal is set before the scope is built. Each test keeps the scope in an
// inner block, so that its destructor has run before the counts are read.
class AppContextScopeTest : public testing::Test {
protected:
    void SetUp() override { world.Acquire(kAIContextSuite, kAIContextSuiteVersion, sAIContext); }

    int Pops() const
    {
        return world.host.CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PopAppContext));
    }

    InProcessHost world;
};

TEST_F(AppContextScopeTest, AnEarlyPopIsTheOnlyOne)
{
    {
        AppContextScope context(world.host.PluginRef());
        EXPECT_EQ(context.PushResult(), kNoErr);
        EXPECT_EQ(world.host.Live(sim::HostObject::AppContext), 1);
        EXPECT_EQ(context.Pop(), kNoErr);
        EXPECT_EQ(world.host.Live(sim::HostObject::AppContext), 0);
        // Answered without the host: the count below stays at 1 although Pop ran twice and the
        // destructor once.
        EXPECT_EQ(context.Pop(), kNoErr);
    }
    EXPECT_EQ(Pops(), 1);
    EXPECT_EQ(world.ReleaseAndReportOutstanding(), "");
}

TEST_F(AppContextScopeTest, ARefusedPopIsAnsweredAndNotTriedAgain)
{
    const ASErr refused = MakeFourCharCode("NOPE");
    world.host.FailCall(kAIContextSuite, PositionOf(&AIContextSuite::PopAppContext), 1, refused);
    {
        AppContextScope context(world.host.PluginRef());
        EXPECT_EQ(context.Pop(), refused);
    }
    // A refused pop still uses up the scope's one try, so the destructor makes no second call.
    EXPECT_EQ(Pops(), 1);
    // The host kept the context it would not pop.
    EXPECT_EQ(world.host.Live(sim::HostObject::AppContext), 1);
}

TEST_F(AppContextScopeTest, ARefusedPushIsAnsweredAndNothingIsPopped)
{
    const ASErr refused = MakeFourCharCode("NOPE");
    world.host.FailCall(kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext), 1, refused);
    {
        AppContextScope context(world.host.PluginRef());
        EXPECT_EQ(context.PushResult(), refused);
        // With no context pushed there is nothing to give back, so Pop does not repeat the
        // refusal.
        EXPECT_EQ(context.Pop(), kNoErr);
    }
    EXPECT_EQ(Pops(), 0);
    EXPECT_EQ(world.ReleaseAndReportOutstanding(), "");
}

} // namespace
