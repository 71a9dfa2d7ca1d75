/*
 * Converts text between UTF-8 bytes and UTF-16 units, passing each character through a 32-bit code
 * point. Decoding checks a sequence in full before it appends anything for it, and the first bad
 * one discards the whole result. Encoding has no failure result: it replaces what it cannot pair.
 * The helpers trust their callers to pass a valid code point, and no state is kept between calls.
 */
#include "Utf8.h"

namespace sim {

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0U) == 0x80U;
}

// Expects a value already checked by DecodeUtf8. U+1F600 less 0x10000 is 0xF600, whose upper ten
// bits give 0xD83D and lower ten 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t value)
{
    if (value < 0x10000) {
        out.push_back(static_cast<char16_t>(value));
        return;
    }
    value -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
}

// The lead byte marks the length and later bytes carry six bits apiece: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t value)
{
    auto byte = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (value < 0x80) {
        byte(value);
    } else if (value < 0x800) {
        byte(0xC0 | (value >> 6));
        byte(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        byte(0xE0 | (value >> 12));
        byte(0x80 | ((value >> 6) & 0x3F));
        byte(0x80 | (value & 0x3F));
    } else {
        byte(0xF0 | (value >> 18));
        byte(0x80 | ((value >> 12) & 0x3F));
        byte(0x80 | ((value >> 6) & 0x3F));
        byte(0x80 | (value & 0x3F));
    }
}

} // namespace

std::optional<std::u16string> DecodeUtf8(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        int following = 0;
        char32_t value = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            value = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
            value = lead & 0x1FU;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            value = lead & 0x0FU;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            value = lead & 0x07U;
            smallest = 0x10000;
        } else {
            // Reached by 0x80 to 0xC1 and 0xF5 to 0xFF.
            return std::nullopt;
        }
        // Cannot wrap, since i is below the size here.
        if (bytes.size() - i - 1 < static_cast<std::size_t>(following)) {
            return std::nullopt;
        }
        for (int k = 1; k <= following; ++k) {
            auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if (!IsContinuation(next)) {
                return std::nullopt;
            }
            value = (value << 6) | (next & 0x3FU);
        }
        // Catches what the lead byte alone lets through: E0 80 80 is overlong, ED A0 80 gives
        // 0xD800, F4 90 80 80 gives 0x110000.
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return std::nullopt;
        }
        AppendCodePoint(out, value);
        i += static_cast<std::size_t>(following) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low half is already consumed; without this step it would also be written as
            // U+FFFD.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace sim
