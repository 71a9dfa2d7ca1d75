// UTF-8 <-> UTF-16 as the host converts its Unicode strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim {

// Strict: a stray continuation byte, a cut-off or overlong sequence, an encoded surrogate or a
// value above U+10FFFF gives nullopt.
std::optional<std::u16string> DecodeUtf8(std::string_view bytes);

// Surrogate pairs become one four-byte sequence; a lone surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

} // namespace sim
