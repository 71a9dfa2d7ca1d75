// Suite acquisition: the 26 suites are acquired in table order into their global pointers and
// given back in the same order; a refused suite undoes what was acquired before it; a second holder
// only counts; the optional mechanism acquires what is missing and never asks twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IllustratorHost/Host.h"
#include "PluginSuites.h"
#include "RecordingPlugin.h"
#include "SuitePositions.h"
#include "base/SuiteImport.h"
#include "base/Suites.h"
#include "shell/SuiteAcquirer.h"

namespace {

// The global suite pointers, in table order.
std::vector<const void*> SuitePointers()
{
    std::vector<const void*> pointers;
    for (const SuiteImport& row : BasicSuiteTable) {
        pointers.push_back(HeldSuite(row));
    }
    // The listed table ends with a row whose name is null. The walk stops at that name, so the end
    // row adds no pointer.
    for (const SuiteImport* row = ListedSuiteTable.data(); row->name != nullptr; ++row) {
        pointers.push_back(HeldSuite(*row));
    }
    return pointers;
}

int HeldPointers()
{
    int held = 0;
    for (const void* pointer : SuitePointers()) {
        held += pointer != nullptr ? 1 : 0;
    }
    return held;
}

class SuiteAcquirerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The count is static and outlives a test. If one left it above zero, the next test's
        // first holder would only count and acquire nothing.
        SuiteAcquirer::useCount = 0;
        // The host is a new object for each test, so the global basic suite has to be pointed at
        // it again before any holder is made.
        sSPBasic = host.BasicSuite();
    }

    int AcquireCalls() const
    {
        // This counts the calls made, refused ones included, while the acquire log lists only the
        // suites handed out.
        return host.CallCount(sim::kBasicSuiteName, PositionOf(&SPBasicSuite::AcquireSuite));
    }

    sim::Host host;
};

TEST_F(SuiteAcquirerTest, AcquiresTheTwentySixSuitesInTableOrderAndReleasesThemBasicFirst)
{
    {
        // The inner block ends the holder's life, so the release checks below see what its
        // destructor did.
        SuiteAcquirer suites;
        EXPECT_EQ(suites.error, kNoErr);
        EXPECT_EQ(suites.listedCount, 19);
        EXPECT_EQ(suites.optionalCount, 0);
        EXPECT_EQ(suites.optionalAcquired, 0);
        EXPECT_EQ(SuiteAcquirer::useCount, 1);
        EXPECT_EQ(host.AcquireLog(), kSuitesInOrder);
        EXPECT_EQ(HeldPointers(), 26);
    }
    EXPECT_EQ(host.ReleaseLog(), kSuitesInOrder);
    EXPECT_EQ(HeldPointers(), 0);
    EXPECT_EQ(SuiteAcquirer::useCount, 0);
    EXPECT_EQ(host.Outstanding(), "");
}

class SuiteRefusal : public SuiteAcquirerTest, public testing::WithParamInterface<const char*> {};

TEST_P(SuiteRefusal, FailsStartUpWithTheHostsCodeAndGivesBackEverySuite)
{
    const char* refused = GetParam();
    // This number is also the expected length of both logs. With five suites ahead of the refused
    // one, the host sees six acquire calls and logs five acquisitions and five releases.
    const std::size_t acquiredBefore = SuitesBefore(refused);
    host.RefuseSuite(refused);
    RecordingPlugin plugin(host.PluginRef());
    SPInterfaceMessage message{};
    message.d.self = host.PluginRef();

    EXPECT_EQ(plugin.OnStartup(&message), kSuiteNotFoundErr);

    // The failed start-up leaves no holder behind, so the releases checked below have already
    // happened.
    EXPECT_EQ(plugin.suites, nullptr);
    EXPECT_EQ(AcquireCalls(), static_cast<int>(acquiredBefore) + 1)
        << "no suite after the refused one is asked for";
    EXPECT_EQ(host.AcquireLog(), FirstSuites(acquiredBefore));
    EXPECT_EQ(host.ReleaseLog(), FirstSuites(acquiredBefore));
    EXPECT_EQ(HeldPointers(), 0);
    EXPECT_EQ(SuiteAcquirer::useCount, 0);
    EXPECT_EQ(host.Outstanding(), "");
}

INSTANTIATE_TEST_SUITE_P(Refused, SuiteRefusal,
                         testing::Values("SP Access Suite", "AI User Suite", "SP Blocks Suite",
                                         "AI Assertion Suite"));

TEST_F(SuiteAcquirerTest, ASecondHolderOnlyCountsAndLeavesTheSuitesToTheFirst)
{
    SuiteAcquirer first;
    // Taken after the first holder is complete, so any call the second one makes shows as a
    // difference.
    const int calls = AcquireCalls();
    {
        SuiteAcquirer second;
        EXPECT_EQ(second.error, kNoErr);
        EXPECT_EQ(SuiteAcquirer::useCount, 2);
        EXPECT_EQ(AcquireCalls(), calls);
    }
    // The second holder's destructor only lowered the count from 2 to 1. Releasing there would
    // have pulled the suites away from the first holder, which still uses them.
    EXPECT_EQ(SuiteAcquirer::useCount, 1);
    EXPECT_TRUE(host.ReleaseLog().empty());
    EXPECT_EQ(HeldPointers(), 26);
}

TEST_F(SuiteAcquirerTest, AHolderWhoseAcquisitionFailedStillGivesBackWhatItGot)
{
    host.RefuseSuite("AI Layer Suite");
    {
        SuiteAcquirer suites; // nobody sets the count to 1 here
        EXPECT_EQ(suites.error, kSuiteNotFoundErr);
        // The count stays 0 after a failed acquisition, so the destructor has to release what was
        // acquired without lowering the count.
        EXPECT_EQ(SuiteAcquirer::useCount, 0);
    }
    EXPECT_EQ(host.ReleaseLog(), FirstSuites(SuitesBefore("AI Layer Suite")));
    EXPECT_EQ(SuiteAcquirer::useCount, 0) << "the count must not wrap around";
    EXPECT_EQ(host.Outstanding(), "");
}

TEST_F(SuiteAcquirerTest, AReleaseFailureStopsTheWalkAndLeavesTheRestHeld)
{
    SuiteAcquirer suites;
    // The third release fails, so two suites are logged as released. The third pointer is cleared
    // all the same, which leaves 26 - 3 = 23 held.
    host.FailCall(sim::kBasicSuiteName, PositionOf(&SPBasicSuite::ReleaseSuite), 3, kCantHappenErr);

    EXPECT_EQ(suites.ReleaseSuites(), kCantHappenErr);

    EXPECT_EQ(host.ReleaseLog(), FirstSuites(2));
    EXPECT_EQ(sAINotifier, nullptr) << "cleared whatever the host answered";
    EXPECT_EQ(HeldPointers(), 23);
    EXPECT_NE(sAIContext, nullptr);
    EXPECT_NE(sAIAssertion, nullptr);
    // What the walk left is given back by the holder's own destruction.
}

TEST_F(SuiteAcquirerTest, MissingSuitesAreNeverAskedForWithThisProgramsTables)
{
    RecordingPlugin plugin(host.PluginRef());
    plugin.suites.reset(new SuiteAcquirer);
    const int calls = AcquireCalls();

    // With optionalCount at 0 there is no row to walk, so neither this direct call nor the message
    // below can lead to an acquire call.
    EXPECT_EQ(plugin.AcquireMissingSuites(), kNoErr);
    SPMessageData message{};
    plugin.OnMessage("AI Menu", "AI Go", &message);

    EXPECT_EQ(AcquireCalls(), calls);
    EXPECT_EQ(plugin.suites->optionalAcquired, 0);
}

TEST_F(SuiteAcquirerTest, OptionalRowsAreAcquiredWhenMissingAndRetriedAfterAFailure)
{
    // Local pointers stand in for the global ones, so the real suite pointers are untouched by
    // these rows.
    AIMenuSuite* menu = nullptr;
    AILayerSuite* layer = nullptr;
    const SuiteImport rows[] = {ImportSuite(kAIMenuSuite, kAIMenuSuiteVersion, &menu),
                                ImportSuite(kAILayerSuite, kAILayerSuiteVersion, &layer),
                                {nullptr, 0, nullptr}};
    ai_uint16 acquired = 0;
    // The second acquire call is the one for the layer row. Menu succeeds, layer fails, and the
    // count ends at 1.
    host.FailCall(sim::kBasicSuiteName, PositionOf(&SPBasicSuite::AcquireSuite), 2, kSuiteNotFoundErr);

    AcquireOptionalRows({rows, 2}, acquired);
    EXPECT_EQ(acquired, 1);
    EXPECT_NE(menu, nullptr);
    EXPECT_EQ(layer, nullptr);

    // The second walk skips the menu row because its pointer is set, and asks for layer alone.
    // That makes three calls in all: two in the first walk and one here.
    AcquireOptionalRows({rows, 2}, acquired);
    EXPECT_EQ(acquired, 2);
    EXPECT_NE(layer, nullptr);
    EXPECT_EQ(AcquireCalls(), 3) << "a held optional suite is not asked for again";

    EXPECT_EQ(ReleaseOptionalRows(rows, acquired), kNoErr);
    EXPECT_EQ(acquired, 0);
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(layer, nullptr);
    EXPECT_EQ(host.Outstanding(), "");
}

TEST_F(SuiteAcquirerTest, AnOptionalRowWithoutAGlobalEndsTheWalk)
{
    AIMenuSuite* menu = nullptr;
    AIArtSuite* art = nullptr;
    // The middle row has a name but nowhere to store the suite. The walk ends there, so art stays
    // null although the length of 3 covers its row.
    const SuiteImport rows[] = {ImportSuite(kAIMenuSuite, kAIMenuSuiteVersion, &menu),
                                {kAILayerSuite, kAILayerSuiteVersion, nullptr},
                                ImportSuite(kAIArtSuite, kAIArtSuiteVersion, &art),
                                {nullptr, 0, nullptr}};
    ai_uint16 acquired = 0;
    AcquireOptionalRows({rows, 3}, acquired);
    EXPECT_EQ(acquired, 1);
    EXPECT_EQ(art, nullptr);
    EXPECT_EQ(ReleaseOptionalRows(rows, acquired), kNoErr);
    EXPECT_EQ(host.Outstanding(), "");
}

} // namespace
