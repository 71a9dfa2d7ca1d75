// The basic suite hands out each suite by exact name and version and counts what is held.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "HostTestSupport.h"

namespace {

struct Wanted {
    const char* name;
    ai_int32 version;
};

constexpr std::array<Wanted, 26> kPluginSuites = {{
    {"SP Access Suite", 3},         {"SP Plug-ins Suite", 6},
    {"AI Notifier Suite", 4},       {"AI Context Suite", 10},
    {"AI User Suite", 21},          {"AI File Path Suite", 8},
    {"AI Folders Suite", 5},        {"SP Blocks Suite", 2},
    {"AI Menu Suite", 11},          {"AI Unicode String Suite", 9},
    {"AI Document Suite", 20},      {"AI File Format Suite", 15},
    {"AI Layer Suite", 13},         {"AI Art Suite", 21},
    {"AI Art Set Suite", 9},        {"AI Swatch List Suite", 7},
    {"AI Custom Color Suite", 8},   {"AI Path Style Suite", 14},
    {"AI Preference Suite", 7},     {"AI Artboard Suite", 6},
    {"AI Real Math Suite", 5},      {"AI String Format Utils Suite", 3},
    {"AI Runtime Suite", 14},       {"AI Document List Suite", 11},
    {"AI Document View Suite", 15}, {"AI Assertion Suite", 1},
}};

TEST(SuiteAcquisition, ServesEveryPluginSuiteAndCountsItUntilReleased)
{
    sim::Host host;
    SPBasicSuite* basic = host.BasicSuite();
    for (const Wanted& wanted : kPluginSuites) {
        const void* table = nullptr;
        EXPECT_EQ(basic->AcquireSuite(wanted.name, wanted.version, &table), kNoErr) << wanted.name;
        EXPECT_NE(table, nullptr) << wanted.name;
    }
    EXPECT_EQ(host.Live(sim::HostObject::Suite), 26);
    for (const Wanted& wanted : kPluginSuites) {
        EXPECT_EQ(basic->ReleaseSuite(wanted.name, wanted.version), kNoErr) << wanted.name;
    }
    EXPECT_EQ(host.Outstanding(), "");
    ASSERT_EQ(host.AcquireLog().size(), 26U);
    EXPECT_EQ(host.AcquireLog().front(), "SP Access Suite");
    EXPECT_EQ(host.ReleaseLog(), host.AcquireLog());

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
    for (const Wanted wanted : {Wanted{"AI Menu Suite", 10}, Wanted{"AI Menu Suite", 12},
                                Wanted{"ai menu suite", 11}, Wanted{"AI Menu", 11}, Wanted{"", 0}}) {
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
    host.RefuseSuite(kAIUserSuite);
    const void* table = nullptr;
    EXPECT_EQ(host.BasicSuite()->AcquireSuite(kAIUserSuite, kAIUserSuiteVersion, &table), kSuiteNotFoundErr);
    EXPECT_EQ(host.BasicSuite()->AcquireSuite(kAIMenuSuite, kAIMenuSuiteVersion, &table), kNoErr);
    EXPECT_EQ(host.BasicSuite()->ReleaseSuite(kAIMenuSuite, kAIMenuSuiteVersion), kNoErr);
    EXPECT_EQ(host.CallCount(sim::kBasicSuiteName, 0), 2);
}

TEST(SuiteAcquisition, ReleaseBeyondWhatIsHeldFails)
{
    sim::Host host;
    const void* table = nullptr;
    ASSERT_EQ(host.BasicSuite()->AcquireSuite(kAIMenuSuite, kAIMenuSuiteVersion, &table), kNoErr);
    ASSERT_EQ(host.BasicSuite()->AcquireSuite(kAIMenuSuite, kAIMenuSuiteVersion, &table), kNoErr);
    EXPECT_EQ(host.Live(sim::HostObject::Suite), 2);
    EXPECT_EQ(host.BasicSuite()->ReleaseSuite(kAIMenuSuite, kAIMenuSuiteVersion), kNoErr);
    EXPECT_EQ(host.BasicSuite()->ReleaseSuite(kAIMenuSuite, kAIMenuSuiteVersion - 1), kBadParameterErr);
    EXPECT_EQ(host.BasicSuite()->ReleaseSuite(kAIMenuSuite, kAIMenuSuiteVersion), kNoErr);
    EXPECT_EQ(host.BasicSuite()->ReleaseSuite(kAIMenuSuite, kAIMenuSuiteVersion), kBadParameterErr);
    EXPECT_EQ(host.Live(sim::HostObject::Suite), 0);
}

TEST(SuiteAcquisition, SuitesServeTheNewestLiveHost)
{
    sim::Host outer;
    auto* strings =
        hosttest::Acquire<AIUnicodeStringSuite>(outer, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    {
        sim::Host inner;
        hosttest::HostString text(strings, "inner");
        EXPECT_EQ(inner.Live(sim::HostObject::UnicodeString), 1);
        EXPECT_EQ(outer.Live(sim::HostObject::UnicodeString), 0);
    }
    hosttest::HostString text(strings, "outer");
    EXPECT_EQ(outer.Live(sim::HostObject::UnicodeString), 1);
    EXPECT_EQ(outer.BasicSuite()->ReleaseSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion), kNoErr);
}

} // namespace
