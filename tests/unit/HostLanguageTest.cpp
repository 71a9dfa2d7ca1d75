// The host's interface language, read through the simulated host's String Format Utils and Blocks
// suites, and the dictionary that the plug-in builds from it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "InProcessHost.h"
#include "SuitePositions.h"
#include "strings/HostLanguage.h"
#include "strings/StringDictionary.h"

namespace {

sim::HostOptions WithLocale(const std::string& locale)
{
    sim::HostOptions options;
    options.locale = locale;
    return options;
}

void AcquireLocaleSuites(InProcessHost& host)
{
    host.Acquire(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion, sAIStringFormatUtils);
    host.Acquire(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks);
}

} // namespace

TEST(HostLanguage, LocaleNameAndLanguageNumberOfTheHost)
{
    struct Case {
        const char* locale;
        ai_int32 language;
    };
    const Case cases[] = {
        {"en_US", 3},  {"en_GB", 4},  {"de_DE", 5}, {"pt_BR", 18},
        {"ru_RU", 29}, {"fr_MA", 41}, {"xx_XX", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        InProcessHost host(WithLocale(c.locale));
        AcquireLocaleSuites(host);

        EXPECT_EQ(GetHostLocaleName(), c.locale);
        EXPECT_EQ(GetHostLanguage(), c.language);

        EXPECT_EQ(host.ReleaseAndReportOutstanding(), "");
    }
}

TEST(HostLanguage, FailedLocaleQueryGivesAnEmptyName)
{
    InProcessHost host(WithLocale("de_DE"));
    AcquireLocaleSuites(host);
    host.host.FailCall(kAIStringFormatUtilsSuite, PositionOf(&AIStringFormatUtilsSuite::GetLocaleName), 1,
                       kCantHappenErr);

    EXPECT_EQ(GetHostLocaleName(), "");
    EXPECT_EQ(host.host.Live(sim::HostObject::Block), 0);
    EXPECT_EQ(host.ReleaseAndReportOutstanding(), "");
}

// A language query that writes nothing leaves British English, not an arbitrary number.
TEST(HostLanguage, FailedLanguageQueryGivesBritishEnglish)
{
    InProcessHost host(WithLocale("de_DE"));
    AcquireLocaleSuites(host);
    host.host.FailCall(kAIStringFormatUtilsSuite,
                       PositionOf(&AIStringFormatUtilsSuite::GetLanguageFromLocale), 1, kCantHappenErr);

    EXPECT_EQ(GetHostLanguage(), 4);
    EXPECT_EQ(host.ReleaseAndReportOutstanding(), "");
}

namespace {

// Runs in a process of its own, so that this is the first use of the dictionary. Returns 0 when
// every check held, and says on stderr which one did not.
int BuildTheDictionaryTwiceOnAGermanHost()
{
    InProcessHost host(WithLocale("de_DE"));
    AcquireLocaleSuites(host);

    const StringDictionary& first = StringDictionary::Instance();
    const StringDictionary& second = StringDictionary::Instance();
    int failures = 0;
    const auto check = [&failures](bool held, const char* what) {
        if (!held) {
            std::fprintf(stderr, "failed: %s\n", what);
            ++failures;
        }
    };
    check(&first == &second, "one dictionary for the process");
    check(first.GetString(36) == "\u00d6ffnen", "texts of the host's language");
    check(host.host.CallCount(kAIStringFormatUtilsSuite,
                              PositionOf(&AIStringFormatUtilsSuite::GetLanguageFromLocale)) == 1,
          "the language is asked for once");
    check(host.ReleaseAndReportOutstanding().empty(), "the locale block is given back");
    return failures;
}

} // namespace

TEST(StringDictionaryInstanceDeathTest, IsBuiltOnceFromTheHostLanguage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(BuildTheDictionaryTwiceOnAGermanHost()), testing::ExitedWithCode(0), "");
}
