// How deeply the elements of an XML text nest, measured by a linear scan that parses nothing, so a
// text can be refused before a recursive parser meets it.
#pragma once

#include <cstddef>
#include <string_view>

// Whether elements nest more than `bound` levels deep anywhere in the text. A start tag opens a
// level, an end tag closes one; self-closing tags, comments, CDATA sections, processing
// instructions, declarations and quoted attribute values open none. An unterminated start tag
// counts as open. Stops at the first level past the bound.
bool NestsDeeperThan(std::string_view xml, std::size_t bound);
