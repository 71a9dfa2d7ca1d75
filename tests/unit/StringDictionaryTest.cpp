// StringDictionary over small dictionary texts: how it picks each number's text, what a text that
// does not load leaves, and the errors a lookup throws.
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "strings/StringDictionary.h"

namespace {

// Builds dictionaries from short XML texts and checks what each number then returns or throws.
// Create does the parsing and already throws for a number beyond the range, while a text that does
// not load gives a usable but empty dictionary. GetString throws for numbers that are missing or
// too high, and LookupError turns that into a message the tests can compare. Wrapped supplies the
// surrounding elements, so most tests write only the string entries.
constexpr ai_int32 kEnglish = 4;
constexpr ai_int32 kGerman = 5;

constexpr char kOutOfBounds[] = "Brund Dictionary: String out of bounds";
constexpr char kNotFound[] = "Brund Dictionary: String not found in dictionary";

// The language list names only en_GB, yet the German test still gets its de_DE text: the list does
// not limit which locales are read.
std::string Wrapped(const std::string& strings)
{
    return "<Dictionary><Languages><en_GB>English (UK)</en_GB></Languages><Strings>" + strings +
           "</Strings></Dictionary>";
}

// The message of the std::runtime_error that a lookup throws; empty when it throws nothing.
std::string LookupError(const StringDictionary& dictionary, ai_int32 number)
{
    // Only std::runtime_error is caught; an exception of another kind leaves the helper and fails
    // the test.
    try {
        dictionary.GetString(number);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

} // namespace

TEST(StringDictionary, TakesTheLocaleTextThenBritishEnglishThenTheElementName)
{
    // The locale is German. String 0 has a German text, 1 falls back to English, and 2 has
    // neither, so its element name is returned. String 3 has a German element that is empty, which
    // counts as a text and stops the fallback. String 4 shows that locale names are
    // case-sensitive: EN_GB is not found.
    const auto dictionary = StringDictionary::Create(
        kGerman, Wrapped(R"(<sOpen num="0"><en_GB>Open</en_GB><de_DE>Öffnen</de_DE></sOpen>)"
                         R"(<sCut num="1"><en_GB>Cut</en_GB><fr_FR>Coupe</fr_FR></sCut>)"
                         R"(<sNoText num="2"><fr_FR>Rien</fr_FR></sNoText>)"
                         R"(<sEmpty num="3"><en_GB>Empty</en_GB><de_DE></de_DE></sEmpty>)"
                         R"(<sCase num="4"><EN_GB>upper</EN_GB></sCase>)"));
    EXPECT_EQ(dictionary->GetString(0), "Öffnen");
    EXPECT_EQ(dictionary->GetString(1), "Cut");
    EXPECT_EQ(dictionary->GetString(2), "sNoText");
    EXPECT_EQ(dictionary->GetString(3), "");
    EXPECT_EQ(dictionary->GetString(4), "sCase");
}

TEST(StringDictionary, KeepsTextsExactlyAsWritten)
{
    // Blanks at both ends, the line break and the placeholder must survive. The lone byte AE is
    // not valid UTF-8, so this also shows that texts are passed on byte for byte, without
    // conversion.
    const auto dictionary = StringDictionary::Create(
        kEnglish,
        Wrapped("<sA num=\"0\"><en_GB>  two\nlines \xAE </en_GB></sA><sB num=\"1\"><en_GB>%1</en_GB></sB>"));
    EXPECT_EQ(dictionary->GetString(0), "  two\nlines \xAE ");
    EXPECT_EQ(dictionary->GetString(1), "%1");
}

TEST(StringDictionary, FirstElementWithANumberWins)
{
    const auto dictionary = StringDictionary::Create(
        kEnglish, Wrapped(R"(<sA num="7"><en_GB>first</en_GB></sA><sB num="7"><en_GB>second</en_GB></sB>)"));
    EXPECT_EQ(dictionary->GetString(7), "first");
}

TEST(StringDictionary, ReadsTheFirstAttributeAsANumberWhateverItsName)
{
    struct Case {
        const char* attribute;
        ai_int32 number;
    };
    // Leading blanks and a plus sign are accepted, and reading stops at the first character that
    // is not a digit, so "16th" gives 16. Text without digits gives 0 instead of an error, and a
    // second attribute is ignored.
    const Case cases[] = {
        {R"(num="12")", 12},   {R"(id="13")", 13},   {R"(num=" 14")", 14},           {R"(num="+15")", 15},
        {R"(num="16th")", 16}, {R"(num="none")", 0}, {R"(num="17" other="18")", 17},
    };
    for (const Case& c : cases) {
        const auto dictionary = StringDictionary::Create(
            kEnglish, Wrapped(std::string("<sX ") + c.attribute + "><en_GB>text</en_GB></sX>"));
        EXPECT_EQ(LookupError(*dictionary, c.number), "") << c.attribute;
    }
}

TEST(StringDictionary, SkipsElementsWithoutAttributesAndStrayText)
{
    const auto dictionary = StringDictionary::Create(
        kEnglish,
        Wrapped(R"(stray<sNone><en_GB>no number</en_GB></sNone>text<sA num="3"><en_GB>three</en_GB></sA>)"));
    EXPECT_EQ(dictionary->GetString(3), "three");
    // Number 0 must stay missing: an element without attributes is skipped and not filed under 0,
    // unlike one whose attribute is "none".
    EXPECT_EQ(LookupError(*dictionary, 0), kNotFound);
}

TEST(StringDictionary, NumberOutOfRangeInTheTextFailsTheBuild)
{
    // 77 is the first number past the end, as valid ones run from 0 to 76. The last value does not
    // fit in 32 bits and must be refused too, not wrapped into the valid range.
    for (const char* number : {"77", "1000", "99999999999"}) {
        const std::string text = Wrapped(std::string("<sA num=\"0\"><en_GB>zero</en_GB></sA><sB num=\"") +
                                         number + "\"><en_GB>too far</en_GB></sB>");
        try {
            // The valid entry before the bad one does not help: one number out of range makes
            // Create throw, and no dictionary is returned.
            StringDictionary::Create(kEnglish, text);
            ADD_FAILURE() << number << " built";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), kOutOfBounds) << number;
        }
    }
}

TEST(StringDictionary, LookupErrors)
{
    const auto dictionary = StringDictionary::Create(
        kEnglish, Wrapped(R"(<sA num="0"><en_GB>zero</en_GB></sA><sB num="76"><en_GB>last</en_GB></sB>)"));
    struct Case {
        ai_int32 number;
        const char* error;
    };
    // Both ends of the range are filled, with gaps at 1 and 75. The two sides are treated
    // differently: negative numbers count as not found, while numbers from 77 up are out of
    // bounds.
    const Case cases[] = {
        {0, ""},
        {76, ""},
        {1, kNotFound},
        {75, kNotFound},
        {-1, kNotFound},
        {INT_MIN, kNotFound},
        {77, kOutOfBounds},
        {78, kOutOfBounds},
        {INT_MAX, kOutOfBounds},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookupError(*dictionary, c.number), c.error) << c.number;
    }
}

// A text that does not load leaves an empty dictionary: every number 0 to 76 is missing.
TEST(StringDictionary, TextThatDoesNotLoadLeavesItEmpty)
{
    // The third text has a complete string list but never closes its root, and nothing of it is
    // kept. The last two show that the list's name is case-sensitive and that it must lie inside
    // the first top-level node.
    const char* const texts[] = {
        "",
        "not a dictionary",
        R"(<Dictionary><Strings><sA num="0"><en_GB>unclosed</en_GB></sA></Strings>)",
        R"(<Dictionary><Languages><en_GB>English (UK)</en_GB></Languages></Dictionary>)",
        R"(<Dictionary><strings><sA num="0"><en_GB>lower-case list</en_GB></sA></strings></Dictionary>)",
        R"(<Dictionary/><Strings><sA num="0"><en_GB>second top-level node</en_GB></sA></Strings>)",
    };
    for (const char* text : texts) {
        const auto dictionary = StringDictionary::Create(kEnglish, text);
        for (ai_int32 number = 0; number < StringDictionary::kStringCount; ++number) {
            // An assertion that ends the test at once, since one wrongly loaded text could
            // otherwise report many numbers.
            ASSERT_EQ(LookupError(*dictionary, number), kNotFound)
                << "text \"" << text << "\", string " << number;
        }
        // The upper bound is fixed and does not depend on what was loaded, so an empty dictionary
        // still tells 77 from a missing number.
        EXPECT_EQ(LookupError(*dictionary, 77), kOutOfBounds);
    }
}

TEST(StringDictionary, RootNameIsNotCompared)
{
    const auto dictionary = StringDictionary::Create(
        kEnglish, R"(<Other><Strings><sA num="5"><en_GB>five</en_GB></sA></Strings></Other>)");
    EXPECT_EQ(dictionary->GetString(5), "five");
}
