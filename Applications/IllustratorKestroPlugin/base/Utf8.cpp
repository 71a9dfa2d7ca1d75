#include "base/Utf8.h"

namespace {

struct SequenceForm {
    std::size_t length; // bytes, the lead byte included; 0 for a byte that cannot lead
    char32_t leadBits;  // payload bits of the lead byte
    char32_t smallest;  // below this the sequence is overlong
};

SequenceForm FormOf(unsigned char lead)
{
    if (lead < 0x80) {
        return {1, lead, 0};
    }
    if (lead >= 0xC0 && lead <= 0xDF) {
        return {2, lead & 0x1Fu, 0x80};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {3, lead & 0x0Fu, 0x800};
    }
    if (lead >= 0xF0 && lead <= 0xF7) {
        return {4, lead & 0x07u, 0x10000};
    }
    // A continuation byte, or a five- or six-byte form: none of those can spell a character in
    // range without being overlong.
    return {0, 0, 0};
}

} // namespace

void AppendUtf8(std::string& out, char16_t unit)
{
    const char32_t u = unit;
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

std::optional<char32_t> DecodeUtf8(std::string_view bytes, std::size_t& pos)
{
    const SequenceForm form = FormOf(static_cast<unsigned char>(bytes[pos]));
    if (form.length == 0 || bytes.size() - pos < form.length) {
        return std::nullopt;
    }
    char32_t value = form.leadBits;
    for (std::size_t i = 1; i < form.length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[pos + i]);
        if (next < 0x80 || next > 0xBF) {
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < form.smallest || value > 0x10FFFF) {
        return std::nullopt;
    }
    pos += form.length;
    return value;
}
