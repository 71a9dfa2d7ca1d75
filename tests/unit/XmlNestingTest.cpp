// The nesting scan that guards the XMP toolkit's recursive parse: what opens a level and what does
// not, and where the bound lies.
#include <gtest/gtest.h>

#include <string>

#include "cadpdf/XmlNesting.h"

namespace {

// Runs a table of XML texts through NestsDeeperThan, each with a bound and the expected answer.
// The bound is inclusive: three levels pass at 3 and are too deep at 2. The texts need not be well
// formed, since the scan has to answer for whatever comes before a real parse. Nested builds the
// regular deep ones.
struct NestingCase {
    const char* story;
    std::string xml;
    std::size_t bound;
    bool deeper;
};

std::string Nested(std::size_t depth, const std::string& inner = "")
{
    // Nested(2, "x") gives "<e><e>x</e></e>"; at depth 0 only the inner text is left.
    std::string xml;
    for (std::size_t level = 0; level < depth; ++level) {
        xml += "<e>";
    }
    xml += inner;
    for (std::size_t level = 0; level < depth; ++level) {
        xml += "</e>";
    }
    return xml;
}

TEST(XmlNesting, CountsOnlyTheLevelsThatElementsOpen)
{
    // After two stray end tags, "<a><b>" must still count as two levels; a level allowed to fall
    // to -2 would end at 0 and pass. A start tag cut off before its '>' counts as open, while an
    // unterminated comment swallows everything after it.
    const NestingCase cases[] = {
        {"empty text", "", 0, false},
        {"text without markup", "a > b", 0, false},
        {"one element at a bound of one", "<a>x</a>", 1, false},
        {"one element at a bound of zero", "<a>x</a>", 0, true},
        {"siblings stay at one level", "<a></a><b></b><c></c>", 1, false},
        {"three levels at the bound", Nested(3), 3, false},
        {"three levels past a bound of two", Nested(3), 2, true},
        {"an end tag closes a level", "<a><b></b><b></b></a>", 2, false},
        {"a stray end tag does not make room", "</a></a><a><b>", 1, true},
        {"self-closing tags open none", "<a><b/><b /><b x='1'/></a>", 1, false},
        {"a slash inside a quoted value does not close the tag", "<a><b x='/'></b></a>", 1, true},
        {"'>' inside double quotes", "<a x=\"<b>\"><c/></a>", 1, false},
        {"'>' inside single quotes", "<a x='>'><b>", 1, true},
        {"a quote of the other kind inside a value", "<a x=\"it's > 1\"><b/></a>", 1, false},
        {"a comment hides its tags", "<a><!-- <b><c><d> --></a>", 1, false},
        {"a comment holding '>'", "<a><!-- > --><b>", 1, true},
        {"CDATA hides its tags", "<a><![CDATA[<b><c>]]></a>", 1, false},
        {"CDATA holding '>'", "<a><![CDATA[>]]><b>", 1, true},
        {"a processing instruction holding '>'", "<?xpacket x='>'?><a><?p <b> ?></a>", 1, false},
        {"a declaration opens none", "<!DOCTYPE a><a></a>", 1, false},
        {"an unterminated start tag counts as open", "<a><b", 1, true},
        {"an unterminated comment hides the rest", "<a><!-- <b><c>", 1, false},
        {"deep nesting inside a comment", "<!--" + Nested(1000) + "-->", 1, false},
        {"far past the bound", Nested(60000), 256, true},
    };
    for (const NestingCase& c : cases) {
        EXPECT_EQ(NestsDeeperThan(c.xml, c.bound), c.deeper) << c.story;
    }
}

} // namespace
