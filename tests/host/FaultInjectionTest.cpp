// Scripted failures of suite operations, addressed by suite name and position or by the number of
// the call over all suites, and the log of calls.
#include <gtest/gtest.h>

#include <vector>

#include "HostTestSupport.h"
#include "SuitePositions.h"

namespace {

class FaultInjection : public ::testing::Test {
protected:
    // The unit of work the tests count with: two calls when it succeeds, make and destroy, but
    // only one when the make fails. It leaves no string behind either way, and a failed make must
    // leave the handle null.
    AIErr MakeString()
    {
        AIUnicodeStringHandle handle = nullptr;
        AIErr result = strings->Initialize(&handle, "x", 1, kAIUTF8CharacterEncoding);
        if (result == kNoErr) {
            EXPECT_EQ(strings->Destroy(handle), kNoErr);
        } else {
            EXPECT_EQ(handle, nullptr);
        }
        return result;
    }

    sim::Host host;
    AIUnicodeStringSuite* strings =
        hosttest::Acquire<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
};

TEST_F(FaultInjection, FailCallFailsOnlyTheNthCallCountedFromNow)
{
    ASSERT_EQ(MakeString(), kNoErr);
    // The make before this line is not counted. The second make from here fails, and the one after
    // it works again because the script is used up.
    host.FailCall(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Initialize), 2, kOutOfMemoryErr);
    EXPECT_EQ(MakeString(), kNoErr);
    EXPECT_EQ(MakeString(), kOutOfMemoryErr);
    EXPECT_EQ(MakeString(), kNoErr);
    // All four makes, including the one before the script was set and the one that failed.
    EXPECT_EQ(host.CallCount(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Initialize)), 4);
    EXPECT_EQ(host.Live(sim::HostObject::UnicodeString), 0);
}

TEST_F(FaultInjection, AnActionRunsAsTheNthCallArrivesBeforeItIsServed)
{
    const int initialize = PositionOf(&AIUnicodeStringSuite::Initialize);
    std::vector<int> liveWhenRun;
    // The action calls the operation it is attached to. That inner call must not start the action
    // again, or it would never end.
    host.RunAtCall(kAIUnicodeStringSuite, initialize, 2, [&] {
        liveWhenRun.push_back(host.Live(sim::HostObject::UnicodeString));
        // The action's own call of the same operation is served as any other.
        EXPECT_EQ(MakeString(), kNoErr);
    });
    AIUnicodeStringHandle kept = nullptr;
    ASSERT_EQ(strings->Initialize(&kept, "x", 1, kAIUTF8CharacterEncoding), kNoErr);
    EXPECT_TRUE(liveWhenRun.empty()) << "not at the first call";
    EXPECT_EQ(MakeString(), kNoErr);
    // The one live string is the kept one, as the action records the count before making its own.
    EXPECT_EQ(liveWhenRun, std::vector<int>{1}) << "once, before the second call made its string";
    EXPECT_EQ(MakeString(), kNoErr);
    EXPECT_EQ(liveWhenRun.size(), 1u);
    // The kept string, the second make, the action's make within it, and the last make.
    EXPECT_EQ(host.CallCount(kAIUnicodeStringSuite, initialize), 4);
    EXPECT_EQ(strings->Destroy(kept), kNoErr);
}

TEST_F(FaultInjection, FailCallsFromFailsEveryCallFromTheNthOn)
{
    // Unlike a single scripted failure, this one does not wear off: the first make passes and the
    // three after it all fail.
    host.FailCallsFrom(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Initialize), 2,
                       kBadParameterErr);
    EXPECT_EQ(MakeString(), kNoErr);
    EXPECT_EQ(MakeString(), kBadParameterErr);
    EXPECT_EQ(MakeString(), kBadParameterErr);
    EXPECT_EQ(MakeString(), kBadParameterErr);
}

TEST_F(FaultInjection, AFailureTouchesOnlyItsOwnSuiteAndPosition)
{
    // Making strings still works, as only the destroy position of this suite is scripted to fail.
    host.FailCallsFrom(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Destroy), 1, kCantHappenErr);
    AIUnicodeStringHandle handle = nullptr;
    ASSERT_EQ(strings->Initialize(&handle, "x", 1, kAIUTF8CharacterEncoding), kNoErr);
    EXPECT_EQ(strings->Destroy(handle), kCantHappenErr);
    EXPECT_EQ(host.Live(sim::HostObject::UnicodeString), 1); // a failed call changes nothing

    auto* preferences =
        hosttest::Acquire<AIPreferenceSuite>(host, kAIPreferenceSuite, kAIPreferenceSuiteVersion);
    EXPECT_EQ(preferences->PutIntegerPreference("P", "k", 1), kNoErr);
}

TEST_F(FaultInjection, BasicSuiteOperationsCanFailToo)
{
    // The basic suite is not acquired like the others, so it is addressed by a name of its own;
    // its operations have positions all the same.
    host.FailCall(sim::kBasicSuiteName, PositionOf(&SPBasicSuite::AcquireSuite), 1, kOutOfMemoryErr);
    const void* table = &host;
    EXPECT_EQ(host.BasicSuite()->AcquireSuite(kAIMenuSuite, kAIMenuSuiteVersion, &table), kOutOfMemoryErr);
    EXPECT_EQ(host.Live(sim::HostObject::Suite), 1); // only the string suite of the fixture
}

TEST_F(FaultInjection, OperationsThatReturnValuesAreCounted)
{
    // Making this string is a call too, but at another position, so it does not enter the counts
    // for length or compare.
    hosttest::HostString text(strings, "abc");
    EXPECT_EQ(strings->Length(text.get()), 3);
    EXPECT_EQ(strings->Length(text.get()), 3);
    EXPECT_EQ(host.CallCount(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Length)), 2);
    EXPECT_EQ(host.CallCount(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Compare)), 0);
}

TEST_F(FaultInjection, FailNthCallCountsOverAllSuitesFromNow)
{
    ASSERT_EQ(MakeString(), kNoErr); // two calls: make and destroy
    const int before = host.TotalCalls();
    // Calls one and two are the first make and destroy, and three is the failing make, which has
    // no destroy. Four and five are the last pair, which gives the five added to the total.
    host.FailNthCall(3, kCantHappenErr);
    EXPECT_EQ(MakeString(), kNoErr);
    EXPECT_EQ(MakeString(), kCantHappenErr) << "the third call from now is the second make";
    EXPECT_EQ(MakeString(), kNoErr);
    EXPECT_EQ(host.TotalCalls(), before + 5);
}

TEST_F(FaultInjection, FailCallsFromNthFailsEveryLaterCallAndCanSpareReleases)
{
    AIUnicodeStringHandle kept = nullptr;
    ASSERT_EQ(strings->Initialize(&kept, "x", 1, kAIUTF8CharacterEncoding), kNoErr);
    AIUnicodeStringHandle other = nullptr;
    ASSERT_EQ(strings->Initialize(&other, "y", 1, kAIUTF8CharacterEncoding), kNoErr);

    // The length is call one and passes by position. The append is call two and fails, the destroy
    // is call three and is let through, and the make is call four and fails again.
    host.FailCallsFromNth(2, kBadParameterErr, true);
    EXPECT_EQ(strings->Length(kept), 1) << "a value operation is counted, never failed";
    EXPECT_EQ(strings->Append(kept, other), kBadParameterErr);
    EXPECT_EQ(strings->Destroy(kept), kNoErr) << "a release is spared";
    EXPECT_EQ(MakeString(), kBadParameterErr);

    host.FailCallsFromNth(1, kCantHappenErr);
    EXPECT_EQ(strings->Destroy(other), kCantHappenErr) << "without sparing, releases fail too";
    // The kept string was destroyed under the sparing script; the other one remains, because its
    // destroy failed and so changed nothing.
    EXPECT_EQ(host.Live(sim::HostObject::UnicodeString), 1);
}

TEST_F(FaultInjection, TheLogKeepsEveryCallFromWhenItStartedWithWhatCanFail)
{
    ASSERT_EQ(MakeString(), kNoErr);
    // The make and destroy before this leave no trace in the log.
    host.LogCalls();
    ASSERT_EQ(MakeString(), kNoErr);
    hosttest::HostString text(strings, "abc");
    EXPECT_EQ(strings->Length(text.get()), 3);
    // Taken while the text is still alive, so its destroy is not among the four entries.
    const std::vector<sim::HostCall> log = host.CallLog();
    ASSERT_EQ(log.size(), 4U);
    // An entry is identified by suite and position and says whether the call could be made to fail
    // and whether it gives something back, which is what sparing releases depends on.
    const auto is = [](const sim::HostCall& call, int position, bool failable, bool release) {
        return call.suite == kAIUnicodeStringSuite && call.position == position &&
               call.failable == failable && call.release == release;
    };
    // In order: make, destroy, the make behind the text object, and length. Only the destroy is a
    // release, and length cannot fail, since it returns a value and not an error.
    EXPECT_TRUE(is(log[0], 0, true, false));
    EXPECT_TRUE(is(log[1], 3, true, true));
    EXPECT_TRUE(is(log[2], 0, true, false));
    EXPECT_TRUE(is(log[3], 16, false, false));
}

} // namespace
