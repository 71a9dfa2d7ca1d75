// Scripted failures of suite operations, addressed by suite name and position.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "SuitePositions.h"

namespace {

class FaultInjection : public ::testing::Test {
protected:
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
    host.FailCall(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Initialize), 2, kOutOfMemoryErr);
    EXPECT_EQ(MakeString(), kNoErr);
    EXPECT_EQ(MakeString(), kOutOfMemoryErr);
    EXPECT_EQ(MakeString(), kNoErr);
    EXPECT_EQ(host.CallCount(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Initialize)), 4);
    EXPECT_EQ(host.Live(sim::HostObject::UnicodeString), 0);
}

TEST_F(FaultInjection, FailCallsFromFailsEveryCallFromTheNthOn)
{
    host.FailCallsFrom(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Initialize), 2,
                       kBadParameterErr);
    EXPECT_EQ(MakeString(), kNoErr);
    EXPECT_EQ(MakeString(), kBadParameterErr);
    EXPECT_EQ(MakeString(), kBadParameterErr);
    EXPECT_EQ(MakeString(), kBadParameterErr);
}

TEST_F(FaultInjection, AFailureTouchesOnlyItsOwnSuiteAndPosition)
{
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
    host.FailCall(sim::kBasicSuiteName, PositionOf(&SPBasicSuite::AcquireSuite), 1, kOutOfMemoryErr);
    const void* table = &host;
    EXPECT_EQ(host.BasicSuite()->AcquireSuite(kAIMenuSuite, kAIMenuSuiteVersion, &table), kOutOfMemoryErr);
    EXPECT_EQ(host.Live(sim::HostObject::Suite), 1); // only the string suite of the fixture
}

TEST_F(FaultInjection, OperationsThatReturnValuesAreCounted)
{
    hosttest::HostString text(strings, "abc");
    EXPECT_EQ(strings->Length(text.get()), 3);
    EXPECT_EQ(strings->Length(text.get()), 3);
    EXPECT_EQ(host.CallCount(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Length)), 2);
    EXPECT_EQ(host.CallCount(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Compare)), 0);
}

} // namespace
