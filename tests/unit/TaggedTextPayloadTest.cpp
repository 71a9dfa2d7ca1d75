// The tagged text of panel events: how a payload is written, and how values, booleans and integers
// are read back, including the texts a panel could send that do not follow the form.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "panels/PayloadElement.h"
#include "panels/TaggedValues.h"

namespace {

using Items = std::vector<std::pair<const char*, const char*>>;

std::string Render(const Items& items)
{
    PayloadElement payload;
    for (const auto& [key, value] : items) {
        // Items go straight into the root's content, so the order of the calls is the order in the
        // text.
        AppendTaggedValue(key, value, payload.content);
    }
    return payload.ToTaggedText();
}

TEST(TaggedTextPayload, RendersItemsInOrderWithValuesByteForByte)
{
    struct Case {
        Items items;
        std::string text;
    };
    // Nothing is escaped: '<' and '&' stand in the text as they are, and the multi-byte UTF-8
    // characters in the path keep their bytes. An empty value still gets both its tags.
    const std::vector<Case> cases = {
        {{}, "<payload></payload>"},
        {{{"autoUpdate", "true"}, {"graphicQuality", "2"}},
         "<payload><autoUpdate>true</autoUpdate><graphicQuality>2</graphicQuality></payload>"},
        {{{"projectNameValue", ""}}, "<payload><projectNameValue></projectNameValue></payload>"},
        {{{"exportMTSText", "a<b & c>d"}}, "<payload><exportMTSText>a<b & c>d</exportMTSText></payload>"},
        {{{"workingDirText", "C:\\K\xc3\xa4stro\\\xe6\x97\xa5"}},
         "<payload><workingDirText>C:\\K\xc3\xa4stro\\\xe6\x97\xa5</workingDirText></payload>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Render(c.items), c.text);
    }
}

TEST(TaggedTextPayload, BooleansAreTrueAndFalse)
{
    std::string out;
    // Each call appends to the same text, with no separator and no root element, so earlier items
    // must survive later ones.
    AppendTaggedBool("neverPrompt", true, out);
    AppendTaggedBool("autoConnect", false, out);
    EXPECT_EQ(out, "<neverPrompt>true</neverPrompt><autoConnect>false</autoConnect>");
}

TEST(TaggedTextPayload, ValuesReadBackAsTheFirstOpeningAndFirstClosingTagSay)
{
    struct Case {
        const char* payload;
        const char* key;
        std::string value;
    };
    // Reading is a plain search for the first opening and the first closing tag of the key. In
    // "<a>1<b>2</a><b>3</b>" the first "<b>" lies inside a's value and the first "</b>" follows
    // the 3, so b reads as "2</a><b>3". A missing key, a missing closing tag and a closing tag
    // that comes too early all give the empty text, so a caller cannot tell them from an empty
    // value.
    const std::vector<Case> cases = {
        {"<payload><a>one</a><b>two</b></payload>", "b", "two"},
        {"<payload><a>x < y & z</a></payload>", "a", "x < y & z"},
        // A value holding its own closing tag is cut there.
        {"<payload><a>left</a>right</a></payload>", "a", "left"},
        // A value holding a later key's opening tag makes that key read from inside it.
        {"<payload><a>1<b>2</a><b>3</b></payload>", "b", "2</a><b>3"},
        {"<payload><a></a></payload>", "a", ""},
        {"<payload><a>one</a></payload>", "missing", ""},
        {"<payload><a>no closing tag</payload>", "a", ""},
        // The closing tag before the opening one.
        {"</a><a>late", "a", ""},
        // The root element is not looked at.
        {"<a>bare</a>", "a", "bare"},
        {"", "a", ""},
        // Keys are matched whole: "<ab>" is not "<a>".
        {"<ab>wrong</ab><a>right</a>", "a", "right"},
        {"<payload><a>first</a><a>second</a></payload>", "a", "first"},
    };
    for (const Case& c : cases) {
        // The two readers must agree on every row, malformed texts included.
        EXPECT_EQ(ExtractTaggedValue(c.payload, c.key), c.value) << c.payload;
        EXPECT_EQ(GetTaggedValue(c.payload, c.key), c.value) << c.payload;
    }
}

TEST(TaggedTextPayload, OnlyExactlyTrueReadsAsTrue)
{
    // The value is compared whole, without trimming or folding case. Anything else, a missing key
    // included, reads as false and raises no error.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"<v>true</v>", true},   {"<v>True</v>", false},  {"<v>TRUE</v>", false},
        {"<v>true </v>", false}, {"<v> true</v>", false}, {"<v>1</v>", false},
        {"<v>false</v>", false}, {"<v></v>", false},      {"<other>true</other>", false},
    };
    for (const auto& [payload, expected] : cases) {
        EXPECT_EQ(GetTaggedBool(payload, "v"), expected) << payload;
    }
}

TEST(TaggedTextPayload, IntegersReadAsSignedDecimalLeadingNumbers)
{
    // White space in front and a sign are accepted, and reading stops at the first character that
    // is not a digit, so "2abc" gives 2. The lowest value is written as a subtraction because
    // 2147483648 does not fit a 32-bit int, and the minus sign would only apply afterwards.
    const std::vector<std::pair<const char*, ai_int32>> cases = {
        {"<q>2</q>", 2},
        {"<q>2abc</q>", 2},
        {"<q>   7</q>", 7},
        {"<q>\t\n-3</q>", -3},
        {"<q>+4</q>", 4},
        {"<q>007</q>", 7},
        {"<q>2147483647</q>", 2147483647},
        {"<q>-2147483648</q>", -2147483647 - 1},
    };
    for (const auto& [payload, expected] : cases) {
        EXPECT_EQ(GetTaggedInt(payload, "q"), expected) << payload;
    }
}

TEST(TaggedTextPayload, IntegersWithoutDigitsOrBeyond32BitsAreConversionFailures)
{
    // A missing key reads as an empty text and so fails like an empty value. "- 1" fails because
    // the digit must follow the sign directly.
    for (const char* payload :
         {"<q>abc</q>", "<q></q>", "<q>   </q>", "<q>- 1</q>", "<other>1</other>", ""}) {
        EXPECT_THROW(GetTaggedInt(payload, "q"), std::invalid_argument) << payload;
    }
    // The first two lie one past each end of the range. The third, with twenty digits, is beyond
    // 64 bits too, so it must be refused while being read and not just when narrowed.
    for (const char* payload : {"<q>2147483648</q>", "<q>-2147483649</q>", "<q>99999999999999999999</q>"}) {
        EXPECT_THROW(GetTaggedInt(payload, "q"), std::out_of_range) << payload;
    }
}

} // namespace
