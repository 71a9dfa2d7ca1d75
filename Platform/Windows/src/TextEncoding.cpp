/*
 * Converts NUL-terminated UTF-16 to UTF-8, joining surrogate pairs and giving nullopt for a
 * surrogate without its partner; text must not be null.
 */
#include "WindowsStandIn/TextEncoding.h"

namespace winsim {

std::optional<std::string> Utf8OfUtf16(const OLECHAR* text)
{
    std::string bytes;
    for (const WCHAR* unit = text; *unit != 0; ++unit) {
        char32_t code = *unit;
        if (code >= 0xD800 && code <= 0xDBFF) {
            // At the end of the text this reads the terminator, which is below 0xDC00 and so
            // counts as a missing partner.
            const char32_t low = unit[1];
            if (low < 0xDC00 || low > 0xDFFF) {
                return std::nullopt;
            }
            // The pair 0xD83D 0xDE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600, written below as
            // F0 9F 98 80.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            ++unit;
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return std::nullopt;
        }
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            bytes += static_cast<char>(0xC0 | (code >> 6));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += static_cast<char>(0xE0 | (code >> 12));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (code >> 18));
            bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

} // namespace winsim
