// The length converter: a design length text from the metadata becomes the host's two-decimal
// display of its number; the localised "no data" text passes through untouched.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "AIError.h"
#include "InProcessHost.h"
#include "SuitePositions.h"
#include "shell/IllustratorSDKConverter.h"
#include "strings/StringDictionary.h"

namespace {

// Runs Convert against a simulated host and checks the text that comes back, the exception raised
// and the number of times the host was asked to format. The number is parsed in the plug-in, and
// only its display comes from the host, so a text that cannot be parsed never gets as far as the
// host. The dictionary is shared by the whole process while the host is new for each test, so the
// two may differ in language.
constexpr ai_int32 sNoDataToDisplay = 26;

const std::string kEnglishNoData = "No data to display";
const std::string kGermanNoData = "Keine Daten vorhanden";

class ConverterTest : public ::testing::Test {
protected:
    // Options is static, so it can be called here before any member exists.
    explicit ConverterTest(const char* locale = "en_US") : env(Options(locale))
    {
        env.Acquire(kAIUserSuite, kAIUserSuiteVersion, sAIUser);
        env.Acquire(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, sAIUnicodeString);
        // The dictionary asks the host for its language when the first lookup builds it.
        env.Acquire(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion, sAIStringFormatUtils);
        env.Acquire(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks);
    }

    // Runs after every test, so the tests that expect an exception are checked for leaked host
    // objects too.
    void TearDown() override { EXPECT_EQ(env.ReleaseAndReportOutstanding(), ""); }

    static sim::HostOptions Options(const char* locale)
    {
        sim::HostOptions options;
        options.locale = locale;
        return options;
    }

    InProcessHost env;
    IllustratorSDKConverter converter;
};

class GermanConverterTest : public ConverterTest {
protected:
    GermanConverterTest() : ConverterTest("de_DE") {}

    // The dictionary keeps the language of the host it was first built in for the whole process;
    // build it in the default host first so this suite does not make the other tests German.
    static void SetUpTestSuite()
    {
        // This host is gone again, with its suites released, before the fixture creates the German
        // one. Two at once would compete for the same global pointers.
        InProcessHost english;
        english.Acquire(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion, sAIStringFormatUtils);
        english.Acquire(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks);
        // Has no effect when an earlier test already built the dictionary.
        StringDictionary::Instance();
    }
};

struct Formatted {
    const char* text;
    const char* display;
};

// Commas are dropped before parsing, so "12,5 pt" reads as 125 and "1,234.567" as 1234.567, shown
// as 1234.57. Parsing stops at the first character that cannot belong to the number, which is why
// the unit may follow with or without a space and in capitals.
TEST_F(ConverterTest, LengthTextsBecomeTheHostsTwoDecimalNumber)
{
    const Formatted cases[] = {
        {"12.5pt", "12.50"},      {"12.5 pt", "12.50"}, {"-3 pt", "-3.00"}, {"12,5 pt", "125.00"},
        {"1,234.567", "1234.57"}, {"12PT", "12.00"},    {"  7.25", "7.25"}, {"1e2pt", "100.00"},
    };
    for (const Formatted& c : cases) {
        EXPECT_EQ(converter.Convert(c.text), c.display) << c.text;
    }
    EXPECT_EQ(env.host.CallCount(kAIUserSuite, PositionOf(&AIUserSuite::GetFormattedNumber)),
              static_cast<int>(std::size(cases)));
}

// The comma is dropped here as well: "12,5 pt" becomes 125 and the German host shows it as 125,00.
TEST_F(GermanConverterTest, TheHostFormatsInItsOwnLocaleWhileTheTextIsReadWithADecimalPoint)
{
    const Formatted cases[] = {{"12.5pt", "12,50"}, {"12,5 pt", "125,00"}, {"-3 pt", "-3,00"}};
    for (const Formatted& c : cases) {
        EXPECT_EQ(converter.Convert(c.text), c.display) << c.text;
    }
}

TEST_F(ConverterTest, TheNoDataTextOfTheCurrentLanguageComesBackUnchanged)
{
    // Taken from the dictionary and not from the constants above, because its language depends on
    // which host it was first built in.
    const std::string& noData = StringDictionary::Instance().GetString(sNoDataToDisplay);
    EXPECT_EQ(converter.Convert(noData), noData);
    EXPECT_EQ(env.host.CallCount(kAIUserSuite, PositionOf(&AIUserSuite::GetFormattedNumber)), 0);

    // The same words in another language are just text without a number.
    const std::string& other = noData == kEnglishNoData ? kGermanNoData : kEnglishNoData;
    EXPECT_THROW(converter.Convert(other), std::invalid_argument);
}

// A number has to come first, so "W 12" fails although it contains one. 400 nines exceed the
// largest double, about 1.8e308, and 1e-400 lies below the smallest.
TEST_F(ConverterTest, TextsWithoutALeadingNumberOrBeyondADoubleRaise)
{
    const struct {
        const char* name;
        std::string text;
        bool outOfRange;
    } cases[] = {
        {"empty", "", false},
        {"letters", "abc", false},
        {"only the unit", "pt", false},
        {"unit before the number", "W 12", false},
        {"400 digits", std::string(400, '9'), true},
        {"underflow", "1e-400 pt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            converter.Convert(c.text);
            ADD_FAILURE() << "converted";
        } catch (const std::invalid_argument& error) {
            EXPECT_FALSE(c.outOfRange);
            // The wording is that of Microsoft's standard library, so these checks are tied to it.
            EXPECT_STREQ(error.what(), "invalid stod argument");
        } catch (const std::out_of_range& error) {
            EXPECT_TRUE(c.outOfRange);
            EXPECT_STREQ(error.what(), "stod argument out of range");
        }
    }
    EXPECT_EQ(env.host.CallCount(kAIUserSuite, PositionOf(&AIUserSuite::GetFormattedNumber)), 0);
}

TEST_F(ConverterTest, AFailingHostConversionRaisesItsCodeAndTheHostStringIsStillDisposed)
{
    constexpr ASErr kConversionErr = MakeFourCharCode("CONV");
    // Formatting succeeds and only the reading of the result fails, so a host string exists at the
    // moment of the exception.
    env.host.FailCall(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::GetAs), 1, kConversionErr);
    try {
        converter.Convert("12.5pt");
        ADD_FAILURE() << "converted";
    } catch (const ai::Error& error) {
        EXPECT_EQ(error.code(), kConversionErr);
    }
    EXPECT_EQ(env.host.Live(sim::HostObject::UnicodeString), 0);
}

TEST_F(ConverterTest, AFailedFormatLeavesNoStringAndRaisesTheHostsError)
{
    // Here the format call itself fails, one step earlier than in the test above.
    env.host.FailCall(kAIUserSuite, PositionOf(&AIUserSuite::GetFormattedNumber), 1, kCantHappenErr);
    EXPECT_THROW(converter.Convert("12.5pt"), ai::Error);
    EXPECT_EQ(env.host.Live(sim::HostObject::UnicodeString), 0);
}

} // namespace
