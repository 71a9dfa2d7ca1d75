// Host strings: conversions from and to the platform code page (Windows-1252) and UTF-8.
#include <gtest/gtest.h>

#include "HostTestSupport.h"

namespace {

using hosttest::HostString;

// Holds one host and the string suite for each test and checks at the end that the test gave
// everything back. A test that provokes bookings on purpose states the report it expects in
// expectedOutstanding.
class UnicodeStrings : public ::testing::Test {
protected:
    ~UnicodeStrings() override
    {
        // Released before the report is compared, since the suite itself would otherwise be listed
        // as held. The strings a test body keeps in locals are already destroyed by then.
        host.BasicSuite()->ReleaseSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
        EXPECT_EQ(host.Outstanding(), expectedOutstanding);
    }

    // Copies the UTF-16 units by the reported length, not up to a terminator, so the result does
    // not depend on the host's buffer afterwards.
    std::u16string Units(const HostString& text)
    {
        const ASUnicode* buffer = nullptr;
        ai_int32 length = -1;
        EXPECT_EQ(strings->GetUTF16Buffer(text.get(), &buffer, &length), kNoErr);
        return std::u16string(buffer, static_cast<std::size_t>(length));
    }

    // The host must be declared before strings: members are initialised in this order, and the
    // initialiser of strings needs a finished host.
    sim::Host host;
    std::string expectedOutstanding;
    AIUnicodeStringSuite* strings =
        hosttest::Acquire<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
};

TEST_F(UnicodeStrings, CodePageBytesBecomeTheirWindows1252Characters)
{
    struct Case {
        unsigned char byte;
        char16_t unit;
    };
    // The samples centre on 0x80 to 0x9F, where Windows-1252 differs from Latin-1: 0x80 is the
    // euro sign, not U+0080. 0x81 and 0x9D have no character assigned and must come through as the
    // control codes of the same number. From 0xA0 on, byte and code point agree.
    for (Case c : {Case{0x41, u'A'}, Case{0xAE, u'\u00AE'}, Case{0x80, u'\u20AC'}, Case{0x8A, u'\u0160'},
                   Case{0x99, u'\u2122'}, Case{0x9F, u'\u0178'}, Case{0x81, u'\u0081'}, Case{0x9D, u'\u009D'},
                   Case{0xA0, u'\u00A0'}, Case{0xFF, u'\u00FF'}}) {
        HostString text(strings, std::string(1, static_cast<char>(c.byte)), kAIPlatformCharacterEncoding);
        // The conversion to int makes a failure print the byte's number instead of a raw
        // character.
        EXPECT_EQ(Units(text), std::u16string(1, c.unit)) << int(c.byte);
    }
}

TEST_F(UnicodeStrings, EveryCodePageByteSurvivesTheRoundTrip)
{
    std::string all;
    // Runs from 1 to 255, so the zero byte is left out and 255 bytes result. The counter is an int
    // because an unsigned char could never reach 256 and the loop would not end.
    for (int byte = 1; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    HostString text(strings, all, kAIPlatformCharacterEncoding);
    EXPECT_EQ(strings->Length(text.get()), 255);
    EXPECT_EQ(text.As(kAIPlatformCharacterEncoding), all);
}

TEST_F(UnicodeStrings, CharactersTheCodePageCannotHoldBecomeQuestionMarks)
{
    // e-acute, Cyrillic Zhe, euro sign, a character outside the BMP (one '?' for the pair), end.
    HostString text(strings, "\xC3\xA9\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80z");
    // Length counts UTF-16 units: one each for the first three characters, two for the one outside
    // the BMP and one for the z, 6 in all. The question marks arise on the way out; the UTF-8
    // check shows that the string itself loses nothing.
    EXPECT_EQ(strings->Length(text.get()), 6);
    EXPECT_EQ(text.As(kAIPlatformCharacterEncoding), "\xE9?\x80?z");
    EXPECT_EQ(text.Utf8(), "\xC3\xA9\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80z");
}

TEST_F(UnicodeStrings, InvalidUtf8IsRefusedWithoutMakingAString)
{
    // In order: a lead byte with nothing after it, a lone continuation byte, a lead byte before an
    // ordinary character, an overlong form, an encoded surrogate, a value above U+10FFFF, and good
    // text followed by a bad byte. The last must not leave a string holding "ok".
    for (std::string bad :
         {"\xC3", "\x80", "\xC3\x28", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ok\xFF"}) {
        AIUnicodeStringHandle handle = nullptr;
        EXPECT_NE(strings->Initialize(&handle, bad.data(), static_cast<ai_int32>(bad.size()),
                                      kAIUTF8CharacterEncoding),
                  kNoErr)
            << bad;
        EXPECT_EQ(handle, nullptr);
    }
    EXPECT_EQ(host.Live(sim::HostObject::UnicodeString), 0);
}

TEST_F(UnicodeStrings, GetAsReportsTheSizeThenCopiesAtMostTheBuffer)
{
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // escape before it.
    HostString text(strings, "Gr\xC3\xBC\xC3\x9F"
                             "e"); // "Grüße"
    ai_int32 needed = 0;
    // A null buffer of size 0 asks for the size alone: 7 bytes in UTF-8, as two of the five
    // characters take two bytes each.
    ASSERT_EQ(strings->GetAs(text.get(), kAIUTF8CharacterEncoding, nullptr, 0, &needed), kNoErr);
    EXPECT_EQ(needed, 7);
    char buffer[8] = "#######";
    ai_int32 written = 0;
    // Three bytes hold "Gr" and the first half of the third character. The copy stops at the byte
    // limit without regard to characters and adds no terminator, so the '#' after it survives.
    ASSERT_EQ(strings->GetAs(text.get(), kAIUTF8CharacterEncoding, buffer, 3, &written), kNoErr);
    EXPECT_EQ(written, 3);
    EXPECT_EQ(std::string(buffer, 8), std::string("Gr\xC3####\0", 8));
    ASSERT_EQ(strings->GetAs(text.get(), kAIPlatformCharacterEncoding, nullptr, 0, &needed), kNoErr);
    EXPECT_EQ(needed, 5);
}

TEST_F(UnicodeStrings, EmptyInputMakesAnEmptyString)
{
    AIUnicodeStringHandle handle = nullptr;
    // A null pointer is accepted together with length 0, and the call still makes a real string
    // that has to be destroyed, here through the HostString.
    ASSERT_EQ(strings->Initialize(&handle, nullptr, 0, kAIUTF8CharacterEncoding), kNoErr);
    HostString empty(strings, handle);
    EXPECT_EQ(strings->Length(empty.get()), 0);
    EXPECT_EQ(empty.Utf8(), "");
}

TEST_F(UnicodeStrings, CompareLooksAtTheGivenRanges)
{
    HostString left(strings, "Kestro CAD");
    HostString right(strings, "CAD");
    // The arguments are a start and a count for each side. "CAD" begins at position 7 of the left
    // text, after six letters and a space.
    EXPECT_EQ(strings->Compare(left.get(), 7, 3, right.get(), 0, 3), 0);
    EXPECT_NE(strings->Compare(left.get(), 0, 3, right.get(), 0, 3), 0);
    // Comparing all ten units with three must not report equality.
    EXPECT_NE(strings->Compare(left.get(), 0, 10, right.get(), 0, 3), 0);
}

TEST_F(UnicodeStrings, AppendJoinsTextsAndMayAppendAStringToItself)
{
    HostString head(strings, "ab");
    HostString tail(strings, "\xC3\xA9");
    ASSERT_EQ(strings->Append(head.get(), tail.get()), kNoErr);
    // Source and target are the same string, so the text must be doubled once even though the
    // target grows while it is the source.
    ASSERT_EQ(strings->Append(head.get(), head.get()), kNoErr);
    // Split for the escape's sake: "a" and "b" are hex digits and would be drawn into \xA9.
    EXPECT_EQ(head.Utf8(), "ab\xC3\xA9"
                           "ab\xC3\xA9");
    EXPECT_EQ(tail.Utf8(), "\xC3\xA9");
}

TEST_F(UnicodeStrings, ADestroyedHandleIsDeadForEveryOperation)
{
    // A bare handle is used because the test destroys the string itself; a HostString would hold
    // on to a handle that is already dead.
    AIUnicodeStringHandle handle = nullptr;
    ASSERT_EQ(strings->Initialize(&handle, "x", 1, kAIUTF8CharacterEncoding), kNoErr);
    EXPECT_EQ(host.Live(sim::HostObject::UnicodeString), 1);
    ASSERT_EQ(strings->Destroy(handle), kNoErr);
    EXPECT_EQ(strings->Destroy(handle), kBadParameterErr);
    ai_int32 needed = 0;
    EXPECT_EQ(strings->GetAs(handle, kAIUTF8CharacterEncoding, nullptr, 0, &needed), kBadParameterErr);
    EXPECT_EQ(strings->Length(handle), 0);
    EXPECT_EQ(host.Live(sim::HostObject::UnicodeString), 0);
    // The three uses after the destruction are the second Destroy, GetAs and Length, and the first
    // of them is the one named. The fixture's destructor compares this text with the host's
    // report.
    expectedOutstanding = "dead UnicodeString: 3 (first: AI Unicode String Suite 3)\n";
}

} // namespace
