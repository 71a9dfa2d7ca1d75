#include "strings/DictionaryHostText.h"

#include <array>
#include <optional>

#include "base/Utf8.h"

namespace {

// Windows-1252 for the bytes 0x80 to 0x9F; the undefined five stand for themselves (U+0081...).
constexpr std::array<char16_t, 32> kCodePage80To9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Length of the well-formed UTF-8 sequence at text[i], or 0 when none starts there. An encoded
// surrogate is no character of a dictionary text: its bytes are code-page letters.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    std::size_t end = i;
    const std::optional<char32_t> code = DecodeUtf8(text, end);
    const bool surrogate = code && *code >= 0xD800 && *code <= 0xDFFF;
    return code && !surrogate ? end - i : 0;
}

} // namespace

std::string DictionaryTextToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = Utf8SequenceLength(text, i); length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        AppendUtf8(out, byte >= 0x80 && byte <= 0x9F ? kCodePage80To9F[byte - 0x80] : char16_t{byte});
        ++i;
    }
    return out;
}

ai::UnicodeString MakeHostStringFromDictionaryText(std::string_view text)
{
    return ai::UnicodeString::FromUTF8(DictionaryTextToUtf8(text));
}
