// The framework's error report: silent codes never count, and a repeat of the last reported code
// is held back only inside the 5-second window. What was reported shows in lastError and
// lastErrorTime.
#include <gtest/gtest.h>

#include <ctime>

#include "RecordingPlugin.h"
#include "shell/ErrorReport.h"

namespace {

// Calls HandleError on a recording plug-in and reads from lastError and lastErrorTime whether the
// call counted as a report. Both fields are zero on a new object, and a counted report sets them
// to the code and the current time. The tests never wait for the window to pass: they move
// lastErrorTime back and report again.
const ASErr kFailure = MakeFourCharCode("FAIL");
const ASErr kOtherFailure = MakeFourCharCode("OTHR");

ai_int64 Now()
{
    return static_cast<ai_int64>(std::time(nullptr));
}

void Report(Plugin& plugin, ASErr code)
{
    plugin.HandleError(code, "AI Menu", "AI Go", nullptr);
}

TEST(ErrorFilter, SilentCodesNeverChangeTheReportState)
{
    // The loop below stops at the zero that ends the table, so a table without it has to end the
    // test here.
    ASSERT_EQ(SilentErrorCodes.back(), 0);
    int silent = 0;
    for (const ASErr* code = SilentErrorCodes.data(); *code != 0; ++code, ++silent) {
        // A new object for each code, so that no earlier report can hide a change.
        RecordingPlugin plugin;
        Report(plugin, *code);
        EXPECT_EQ(plugin.lastError, 0) << *code;
        EXPECT_EQ(plugin.lastErrorTime, 0) << *code;
    }
    EXPECT_EQ(silent, 17);
    EXPECT_TRUE(IsSilentError(MakeFourCharCode("STOP")));
    EXPECT_TRUE(IsSilentError(361));
    EXPECT_FALSE(IsSilentError(362));
    EXPECT_FALSE(IsSilentError(kCantHappenErr));
}

TEST(ErrorFilter, AFirstFailureIsReportedAtTheCurrentTime)
{
    // The time is bracketed by two readings and not compared with one, so the test holds when the
    // second changes in between.
    RecordingPlugin plugin;
    const ai_int64 before = Now();
    Report(plugin, kFailure);
    EXPECT_EQ(plugin.lastError, kFailure);
    EXPECT_GE(plugin.lastErrorTime, before);
    EXPECT_LE(plugin.lastErrorTime, Now());
}

struct RepeatCase {
    const char* story;
    ai_int64 secondsSinceLastReport;
    bool suppressDuplicates;
    bool reportedAgain;
};

class ErrorRepeat : public testing::TestWithParam<RepeatCase> {};

TEST_P(ErrorRepeat, IsReportedAgainOnlyOutsideTheWindow)
{
    const RepeatCase& c = GetParam();
    RecordingPlugin plugin;
    Report(plugin, kFailure);
    // Moving the stored time back stands in for waiting. If the clock ticks before the second
    // report, the 3-second case sees 4, which is still inside the window.
    const ai_int64 earlier = plugin.lastErrorTime - c.secondsSinceLastReport;
    plugin.lastErrorTime = earlier;
    plugin.suppressDuplicateErrors = c.suppressDuplicates ? 1 : 0;

    Report(plugin, kFailure);

    EXPECT_EQ(plugin.lastError, kFailure);
    if (c.reportedAgain) {
        EXPECT_GT(plugin.lastErrorTime, earlier);
    } else {
        EXPECT_EQ(plugin.lastErrorTime, earlier);
    }
}

// The edge is exclusive: after exactly 5 seconds the repeat is reported. With suppression off it
// is reported even after 1.
INSTANTIATE_TEST_SUITE_P(Window, ErrorRepeat,
                         testing::Values(RepeatCase{"afterOneSecond", 1, true, false},
                                         RepeatCase{"afterThreeSeconds", 3, true, false},
                                         RepeatCase{"afterFiveSeconds", 5, true, true},
                                         RepeatCase{"afterSixSeconds", 6, true, true},
                                         RepeatCase{"afterOneSecondWithoutSuppression", 1, false, true}),
                         [](const testing::TestParamInfo<RepeatCase>& param) { return param.param.story; });

// Only the last reported code is remembered, so FAIL, OTHR, FAIL within a second gives three
// reports.
TEST(ErrorFilter, ADifferentCodeInBetweenLetsTheRepeatThrough)
{
    RecordingPlugin plugin;
    Report(plugin, kFailure);
    Report(plugin, kOtherFailure);
    EXPECT_EQ(plugin.lastError, kOtherFailure);
    Report(plugin, kFailure);
    EXPECT_EQ(plugin.lastError, kFailure);
}

TEST(ErrorFilter, ASilentCodeBetweenRepeatsDoesNotOpenTheWindow)
{
    RecordingPlugin plugin;
    Report(plugin, kFailure);
    // Set one second back so that a new report would show as a changed time. Had STOP replaced
    // lastError, the second FAIL would count as new and move the time forward.
    const ai_int64 reported = plugin.lastErrorTime - 1;
    plugin.lastErrorTime = reported;
    Report(plugin, MakeFourCharCode("STOP"));
    Report(plugin, kFailure);
    EXPECT_EQ(plugin.lastError, kFailure);
    EXPECT_EQ(plugin.lastErrorTime, reported);
}

} // namespace
