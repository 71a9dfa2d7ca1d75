/*
 * Scans XML text once, without building a tree, and tells whether its elements nest deeper than a
 * bound. Each pass starts at a '<', steps over that whole piece of markup and searches for the
 * next; only start and end tags change the depth. Text without markup gives false.
 */
#include "cadpdf/XmlNesting.h"

namespace {

// Where the markup that begins at `from` ends: just past `terminator`, or the end of the text.
std::size_t PastTerminator(std::string_view xml, std::size_t from, std::string_view terminator)
{
    const std::size_t found = xml.find(terminator, from);
    return found == std::string_view::npos ? xml.size() : found + terminator.size();
}

} // namespace

bool NestsDeeperThan(std::string_view xml, std::size_t bound)
{
    std::size_t depth = 0;
    std::size_t at = xml.find('<');
    while (at != std::string_view::npos) {
        const std::string_view rest = xml.substr(at);
        // Comments and CDATA must be tested before the general "<!" case, which would end them at
        // the first '>' in their content.
        if (rest.starts_with("<!--")) {
            at = PastTerminator(xml, at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = PastTerminator(xml, at + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            at = PastTerminator(xml, at + 2, "?>");
        } else if (rest.starts_with("<!")) {
            at = PastTerminator(xml, at + 2, ">");
        } else if (rest.starts_with("</")) {
            // A stray end tag at depth 0 is ignored, as the unsigned depth would otherwise wrap to
            // a huge value.
            if (depth > 0) {
                --depth;
            }
            at = PastTerminator(xml, at + 2, ">");
        } else {
            // A start tag ends at the first '>' outside a quoted attribute value.
            char quote = '\0';
            std::size_t end = at + 1;
            for (; end < xml.size(); ++end) {
                const char c = xml[end];
                if (quote != '\0') {
                    // Only the character that opened the value closes it, so an apostrophe or a
                    // '>' between double quotes is plain content.
                    quote = c == quote ? '\0' : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            const bool selfClosing = end < xml.size() && xml[end - 1] == '/';
            // With a bound of 2, a third open start tag returns true at once, while a self-closing
            // one in its place is not counted.
            if (!selfClosing && ++depth > bound) {
                return true;
            }
            at = end < xml.size() ? end + 1 : xml.size();
        }
        at = xml.find('<', at);
    }
    return false;
}
