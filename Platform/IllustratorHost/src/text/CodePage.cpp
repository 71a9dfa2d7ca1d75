/*
 * Converts between Windows-1252 bytes and UTF-16. Both directions share one table for bytes 0x80
 * to 0x9F: decoding indexes it, encoding searches it. Decoding cannot fail, and encoding its
 * result gives back the same bytes; text outside the code page is encoded as '?'.
 */
#include "CodePage.h"

#include <array>

namespace sim {

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is ISO 8859-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool ToByte(char16_t unit, char& byte)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        byte = static_cast<char>(unit);
        return true;
    }
    // The position in the table gives the byte: 0x0153 is at index 28, so it becomes 0x9C.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

std::u16string DecodeWindows1252(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // Plain char may be signed, in which case bytes from 0x80 up would be negative and miss
        // the range test.
        auto byte = static_cast<unsigned char>(c);
        out.push_back(byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80U]
                                                   : static_cast<char16_t>(byte));
    }
    return out;
}

std::string EncodeWindows1252(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        char byte = '?';
        // A surrogate pair is one character, so its second half is skipped and the pair yields a
        // single '?'. A lone surrogate fails in ToByte and also gives one '?'.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            ++i;
        } else if (!ToByte(unit, byte)) {
            byte = '?';
        }
        out.push_back(byte);
    }
    return out;
}

} // namespace sim
