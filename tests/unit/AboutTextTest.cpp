// The About text: the version in the first placeholder only, and dictionary bytes shown as written.
#include <gtest/gtest.h>

#include <string>

#include "shell/PluginVersion.h"
#include "strings/DictionaryHostText.h"

namespace {

// Two tables of literal texts check the conversions behind the About text, comparing whole strings
// so that a change outside the intended place fails too. ReplaceVersionPlaceholder edits its
// argument in place, while DictionaryTextToUtf8 returns the converted text. The tests share no
// state, and each table row runs as a test of its own.
struct PlaceholderCase {
    std::string text;
    std::string expected;
};

class VersionPlaceholder : public testing::TestWithParam<PlaceholderCase> {};

TEST_P(VersionPlaceholder, ReplacesOnlyTheFirstOccurrence)
{
    // A copy, because the parameter is const and the function changes the string it is given.
    std::string text = GetParam().text;
    ReplaceVersionPlaceholder(text);
    EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, VersionPlaceholder,
                         testing::Values(PlaceholderCase{"Version %1\n\nBrund", "Version 2.1.3.0\n\nBrund"},
                                         PlaceholderCase{"%1 and %1", "2.1.3.0 and %1"},
                                         PlaceholderCase{"no placeholder", "no placeholder"},
                                         PlaceholderCase{"%2 %10", "%2 2.1.3.00"}, PlaceholderCase{"%", "%"},
                                         PlaceholderCase{"", ""},
                                         PlaceholderCase{"Versão %1", "Versão 2.1.3.0"}));

// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string utf8;
};

class DictionaryText : public testing::TestWithParam<EncodingCase> {};

TEST_P(DictionaryText, BecomesUtf8AsWritten)
{
    EXPECT_EQ(DictionaryTextToUtf8(GetParam().bytes), GetParam().utf8);
}

// Well-formed UTF-8 sequences are kept, and other bytes are read singly as Windows-1252, so 0x80
// becomes the euro sign. The choice is made per sequence: an umlaut survives beside a lone 0xAE.
// Overlong forms, surrogates and values above U+10FFFF count as malformed.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DictionaryText,
    testing::Values(
        EncodingCase{"ascii", "Kestro CAD", "Kestro CAD"},
        EncodingCase{"registeredSignByte", "Adobe\xAE Illustrator\xAE", "Adobe\xC2\xAE Illustrator\xC2\xAE"},
        EncodingCase{"utf8RegisteredSignKept", "Adobe\xC2\xAE", "Adobe\xC2\xAE"},
        EncodingCase{"umlautBesideByte",
                     "\xC3\x9C"
                     "ber Adobe\xAE",
                     "\xC3\x9C"
                     "ber Adobe\xC2\xAE"},
        EncodingCase{"cyrillicBesideByte", "\xD0\x9E Adobe\xAE", "\xD0\x9E Adobe\xC2\xAE"},
        EncodingCase{"codePageEuro", "\x80", "\xE2\x82\xAC"},
        EncodingCase{"truncatedSequence", "\xC3", "\xC3\x83"},
        EncodingCase{"overlongSlash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        EncodingCase{"ellipsis", "\xE2\x80\xA6", "\xE2\x80\xA6"},
        EncodingCase{"fourByteKept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        EncodingCase{"encodedSurrogateIsCodePage", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        EncodingCase{"aboveU10FFFFIsCodePage", "\xF4\x90\x80\x80",
                     "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"}),
    [](const testing::TestParamInfo<EncodingCase>& param) { return std::string(param.param.name); });

} // namespace
