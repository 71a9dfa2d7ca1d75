// The basic suite hands out each suite by exact name and version and counts what is held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "PluginSuites.h"
#include "SuitePositions.h"

namespace {

TEST(SuiteAcquisition, ServesEveryPluginSuiteAndCountsItUntilReleased)
{
    sim::Host host;
    SPBasicSuite* basic = host.BasicSuite();
    for (const PluginSuite& wanted : kPluginSuites) {
        const void* table = nullptr;
        EXPECT_EQ(basic->AcquireSuite(wanted.name, wanted.version, &table), kNoErr) << wanted.name;
        EXPECT_NE(table, nullptr) << wanted.name;
    }
    // Each acquisition counts as a live object until its release. The number must be changed
    // together with the kPluginSuites table.
    EXPECT_EQ(host.Live(sim::HostObject::Suite), 26);
    for (const PluginSuite& wanted : kPluginSuites) {
        EXPECT_EQ(basic->ReleaseSuite(wanted.name, wanted.version), kNoErr) << wanted.name;
    }
    // An empty report means that nothing is held any longer.
    EXPECT_EQ(host.Outstanding(), "");
    ASSERT_EQ(host.AcquireLog().size(), 26U);
    EXPECT_EQ(host.AcquireLog().front(), "SP Access Suite");
    // The logs match because the second loop releases in the order of the first; releasing in
    // reverse would break this comparison.
    EXPECT_EQ(host.ReleaseLog(), host.AcquireLog());

    // Clears both logs. The acquisition that follows must be logged again although the same suite
    // was served before.
    host.ForgetSuiteLogs();
    EXPECT_TRUE(host.AcquireLog().empty());
    EXPECT_TRUE(host.ReleaseLog().empty());
    const void* table = nullptr;
    EXPECT_EQ(basic->AcquireSuite(kPluginSuites[0].name, kPluginSuites[0].version, &table), kNoErr);
    EXPECT_EQ(basic->ReleaseSuite(kPluginSuites[0].name, kPluginSuites[0].version), kNoErr);
    EXPECT_EQ(host.AcquireLog(), std::vector<std::string>{kPluginSuites[0].name}) << "logged again";
}

TEST(SuiteAcquisition, AnotherVersionOrUnknownNameIsNotFoundAndYieldsNull)
{
    sim::Host host;
    // The served menu suite has version 11, so the list tries its neighbours 10 and 12, the name
    // in lower case and a mere beginning of the name. Names and versions must match exactly, and a
    // newer version does not stand in for an older one.
    for (const PluginSuite wanted :
         {PluginSuite{"AI Menu Suite", 10}, PluginSuite{"AI Menu Suite", 12},
          PluginSuite{"ai menu suite", 11}, PluginSuite{"AI Menu", 11}, PluginSuite{"", 0}}) {
        // Starts as a non-null pointer, so the null check below proves that a failed acquisition
        // clears the output.
        const void* table = &host;
        EXPECT_EQ(host.BasicSuite()->AcquireSuite(wanted.name, wanted.version, &table), kSuiteNotFoundErr)
            << wanted.name << " " << wanted.version;
        EXPECT_EQ(table, nullptr);
    }
    EXPECT_EQ(host.Live(sim::HostObject::Suite), 0);
    EXPECT_TRUE(host.AcquireLog().empty());
}

TEST(SuiteAcquisition, RefusedSuiteIsNotFoundWhileOthersAreServed)
{
    sim::Host host;
    // The refusal goes by name and concerns this suite alone, which lets a test play a host that
    // lacks one suite.
    host.RefuseSuite(kAIUserSuite);
    const void* table = nullptr;
    EXPECT_EQ(host.BasicSuite()->AcquireSuite(kAIUserSuite, kAIUserSuiteVersion, &table), kSuiteNotFoundErr);
    EXPECT_EQ(host.BasicSuite()->AcquireSuite(kAIMenuSuite, kAIMenuSuiteVersion, &table), kNoErr);
    EXPECT_EQ(host.BasicSuite()->ReleaseSuite(kAIMenuSuite, kAIMenuSuiteVersion), kNoErr);
    // Refused calls count as well: one failed and one successful AcquireSuite make 2. ReleaseSuite
    // has its own position in the table and is not included.
    EXPECT_EQ(host.CallCount(sim::kBasicSuiteName, PositionOf(&SPBasicSuite::AcquireSuite)), 2);
}

TEST(SuiteAcquisition, ReleaseBeyondWhatIsHeldFails)
{
    sim::Host host;
    const void* table = nullptr;
    ASSERT_EQ(host.BasicSuite()->AcquireSuite(kAIMenuSuite, kAIMenuSuiteVersion, &table), kNoErr);
    // Acquiring the same suite and version again adds a second hold, so two releases are needed.
    ASSERT_EQ(host.BasicSuite()->AcquireSuite(kAIMenuSuite, kAIMenuSuiteVersion, &table), kNoErr);
    EXPECT_EQ(host.Live(sim::HostObject::Suite), 2);
    EXPECT_EQ(host.BasicSuite()->ReleaseSuite(kAIMenuSuite, kAIMenuSuiteVersion), kNoErr);
    // A release with another version is refused and must not use up the remaining hold, which the
    // successful release after it confirms.
    EXPECT_EQ(host.BasicSuite()->ReleaseSuite(kAIMenuSuite, kAIMenuSuiteVersion - 1), kBadParameterErr);
    EXPECT_EQ(host.BasicSuite()->ReleaseSuite(kAIMenuSuite, kAIMenuSuiteVersion), kNoErr);
    EXPECT_EQ(host.BasicSuite()->ReleaseSuite(kAIMenuSuite, kAIMenuSuiteVersion), kBadParameterErr);
    EXPECT_EQ(host.Live(sim::HostObject::Suite), 0);
}

TEST(SuiteAcquisition, SuitesServeTheNewestLiveHost)
{
    sim::Host outer;
    // This table comes from the outer host, but its functions work on whichever live host was
    // created last, as the counts in the inner block show. Code that keeps two hosts alive cannot
    // address the older one through its own table.
    auto* strings =
        hosttest::Acquire<AIUnicodeStringSuite>(outer, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    {
        sim::Host inner;
        hosttest::HostString text(strings, "inner");
        EXPECT_EQ(inner.Live(sim::HostObject::UnicodeString), 1);
        EXPECT_EQ(outer.Live(sim::HostObject::UnicodeString), 0);
    }
    // Once the inner host is gone, the same pointer serves the outer one again without a new
    // acquisition.
    hosttest::HostString text(strings, "outer");
    EXPECT_EQ(outer.Live(sim::HostObject::UnicodeString), 1);
    EXPECT_EQ(outer.BasicSuite()->ReleaseSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion), kNoErr);
}

} // namespace
