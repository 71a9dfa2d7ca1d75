// Conversions between the plug-in's UTF-8 texts and the CAD application's COM strings, and the
// two cleaners for metadata lists and export file names.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsStandIn/BstrAccounting.h"
#include "base/TextConversions.h"

namespace {

// Checks the conversions between UTF-8 and COM strings in both directions, then the list splitter
// and the file name cleaner. Going out, each 16-bit unit is encoded by itself, so a surrogate pair
// becomes two three-byte sequences; coming back, that form and ordinary four-byte UTF-8 are both
// accepted. The fixture compares the number of live COM strings before and after each test, so a
// conversion that leaks fails, also when it throws.
std::u16string UnitsOf(BSTR text)
{
    return std::u16string(text, SysStringLen(text));
}

// Taking unsigned char lets values above 7F be listed without a cast, and the text keeps any NUL
// in the list because its length comes from the range.
std::string Bytes(std::initializer_list<unsigned char> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

class TextConversionsTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(winsim::LiveBstrCount(), liveBefore) << "a COM string leaked"; }

    // Set when the fixture is constructed, before the test body makes its first string. Strings
    // owned by locals of the body are freed before TearDown compares.
    const int liveBefore = winsim::LiveBstrCount();
};

TEST_F(TextConversionsTest, WideToUtf8EncodesEveryUnitOnItsOwn)
{
    // D83D splits into the bits 1101, 100000 and 111101, which gives ED A0 BD. The edge row holds
    // the last unit of one and of two bytes, 7F and 7FF, each followed by the first unit that
    // needs a byte more.
    const struct {
        const char* name;
        std::u16string units;
        std::string bytes;
    } cases[] = {
        {"empty", u"", ""},
        {"one, two and three bytes", u"\u0041\u00e9\u20ac", Bytes({0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC})},
        {"edges of each length", std::u16string{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF},
         Bytes({0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF})},
        {"surrogate pair of U+1F600", std::u16string{0xD83D, 0xDE00},
         Bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
        {"lone surrogate", std::u16string{0xDC00, u'x'}, Bytes({0xED, 0xB0, 0x80, 'x'})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideToUtf8(c.units.c_str()), c.bytes) << c.name;
    }
}

TEST_F(TextConversionsTest, WideToUtf8OfANullStringIsEmpty)
{
    EXPECT_EQ(WideToUtf8(nullptr), "");
}

TEST_F(TextConversionsTest, Utf8ToBstrUndoesWideToUtf8)
{
    // The lone D800 has to come back as well, although strict UTF-8 decoders refuse the encoding
    // of a surrogate.
    const std::u16string texts[] = {
        u"C:\\Kestro\\Gr\u00f6\u00dfe \u20ac.pdf",
        std::u16string{0xD83D, 0xDE00},
        std::u16string{0xD800},
        std::u16string{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF},
    };
    for (const std::u16string& units : texts) {
        const OwnedBstr back = Utf8ToBstr(WideToUtf8(units.c_str()));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(UnitsOf(back.get()), units);
    }
}

TEST_F(TextConversionsTest, Utf8ToBstrOfAnEmptyTextIsANonNullEmptyString)
{
    const OwnedBstr empty = Utf8ToBstr("");
    // SysStringLen gives 0 for a null string too, so the length alone would not show the
    // difference.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty.get()), 0u);
}

TEST_F(TextConversionsTest, Utf8ToBstrStopsAtTheFirstNul)
{
    // The explicit length of 5 keeps the NUL and the letter after it; without it the text would
    // end at "Box" before the conversion saw it.
    const OwnedBstr cut = Utf8ToBstr(std::string("Box\0A", 5));
    EXPECT_EQ(UnitsOf(cut.get()), u"Box");
}

TEST_F(TextConversionsTest, Utf8ToBstrGivesACharacterAboveUFFFFAsASurrogatePair)
{
    // These bytes are U+1F600. Less 10000 that is F600, whose upper ten bits 3D give D83D and
    // whose lower ten bits 200 give DE00.
    const OwnedBstr pair = Utf8ToBstr(Bytes({'a', 0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_EQ(UnitsOf(pair.get()), (std::u16string{u'a', 0xD83D, 0xDE00}));
    const OwnedBstr highest = Utf8ToBstr(Bytes({0xF4, 0x8F, 0xBF, 0xBF}));
    EXPECT_EQ(UnitsOf(highest.get()), (std::u16string{0xDBFF, 0xDFFF}));
}

TEST_F(TextConversionsTest, Utf8ToBstrRefusesBytesThatAreNotSuchUtf8)
{
    // Overlong forms are refused even where the value would be harmless: C0 AF would decode to a
    // plain slash. In the last row the bad byte follows a NUL, so the whole text is checked
    // although only the part before the NUL would be kept.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"lead byte at the end", Bytes({0xC3})},
        {"continuation byte alone", Bytes({0x80})},
        {"following byte outside 80-BF", Bytes({0xC3, 0x28})},
        {"three-byte sequence cut off", Bytes({'a', 0xE2, 0x82})},
        {"above U+10FFFF", Bytes({0xF4, 0x90, 0x80, 0x80})},
        {"overlong two-byte slash", Bytes({0xC0, 0xAF})},
        {"overlong two-byte NUL", Bytes({0xC0, 0x80})},
        {"overlong three-byte", Bytes({0xE0, 0x80, 0xAF})},
        {"overlong four-byte", Bytes({0xF0, 0x80, 0x80, 0xAF})},
        {"five-byte form", Bytes({0xF8, 0x88, 0x80, 0x80, 0x80})},
        {"byte FF", Bytes({0xFF})},
        {"bad bytes after a NUL", Bytes({'a', 0x00, 0x80})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A try block is used because the message is checked along with the type. An exception of
        // another type is not caught here and fails the test.
        try {
            const OwnedBstr result = Utf8ToBstr(c.bytes);
            ADD_FAILURE() << "converted";
        } catch (const std::range_error& error) {
            EXPECT_STREQ(error.what(), "bad conversion");
        }
    }
}

TEST_F(TextConversionsTest, SplitSemicolonListReadsDoubledSemicolonsAsPartOfAName)
{
    using Names = std::vector<std::string>;
    // Semicolons are paired from the left: in "a;;;b" the first two become one in the name and the
    // third separates, giving "a;" and "b". A separator at the end adds no empty name, one at the
    // start does, and an empty text gives one empty name.
    const struct {
        std::string text;
        Names names;
    } cases[] = {
        {"", {""}},           {"a", {"a"}},
        {"a;b", {"a", "b"}},  {"a;b;", {"a", "b"}},
        {"a;;b", {"a;b"}},    {"a;;;b", {"a;", "b"}},
        {"a;;;;b", {"a;;b"}}, {"a;;b;;c", {"a;b;c"}},
        {"a;;", {"a;"}},      {"a;b;;", {"a", "b;"}},
        {";a", {"", "a"}},    {";;a", {";a"}},
        {";", {""}},          {";;", {";"}},
        {";;;", {";"}},       {" Cut ; Crease", {" Cut ", " Crease"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitSemicolonList(c.text), c.names) << "text: " << c.text;
    }
}

TEST_F(TextConversionsTest, MakeValidFileNameReplacesTheNineForbiddenCharacters)
{
    // Each forbidden character becomes one underscore, so neighbours are not merged: ">|" gives
    // two. The tab and the multi-byte letters stay.
    const struct {
        std::string name;
        std::string valid;
    } cases[] = {
        {"Box:A<1/2>|B?", "Box_A_1_2__B_"},
        {"\"*/:<>?\\|", "_________"},
        {"Karton\tGr\u00f6\u00dfe - Outside.pdf", "Karton\tGr\u00f6\u00dfe - Outside.pdf"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeValidFileName(c.name), c.valid) << c.name;
    }
}

} // namespace
