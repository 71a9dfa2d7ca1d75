// The plug-in's one UTF-8 encoder and decoder. No state. [thread-safe]
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Appends the one to three bytes of a 16-bit value; a surrogate unit is encoded on its own.
void AppendUtf8(std::string& out, char16_t unit);

// The character of the well-formed sequence at bytes[pos], and pos moved past it; nothing, and pos
// unchanged, when none begins there. Sequences are one to four bytes up to U+10FFFF, overlong
// forms refused, so that one text has one spelling. Three-byte forms of surrogate values are
// accepted, as AppendUtf8 writes them.
std::optional<char32_t> DecodeUtf8(std::string_view bytes, std::size_t& pos);
