#include "base/TextConversions.h"

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

[[noreturn]] void BadConversion()
{
    throw std::range_error("bad conversion");
}

struct SequenceForm {
    std::size_t length; // bytes, the lead byte included
    char32_t leadBits;  // payload bits of the lead byte
    char32_t smallest;  // below this the sequence is overlong
};

SequenceForm FormOf(unsigned char lead)
{
    if (lead >= 0xC0 && lead <= 0xDF) {
        return {2, lead & 0x1Fu, 0x80};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {3, lead & 0x0Fu, 0x800};
    }
    if (lead >= 0xF0 && lead <= 0xF7) {
        return {4, lead & 0x07u, 0x10000};
    }
    // A continuation byte where a character should begin, or a five- or six-byte form: none of
    // those can spell a character in range without being overlong.
    BadConversion();
}

// One character from `bytes` at `pos`, advancing `pos` past it.
char32_t DecodeOne(std::string_view bytes, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    const SequenceForm form = FormOf(lead);
    if (bytes.size() - pos < form.length) {
        BadConversion();
    }
    char32_t value = form.leadBits;
    for (std::size_t i = 1; i < form.length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[pos + i]);
        if (next < 0x80 || next > 0xBF) {
            BadConversion();
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    // Overlong forms are refused so that one text has one spelling (an overlong "/" or NUL must not
    // slip into a path).
    if (value < form.smallest || value > 0x10FFFF) {
        BadConversion();
    }
    pos += form.length;
    return value;
}

// COM's character type, so the same code builds where OLECHAR is wchar_t.
using OleString = std::basic_string<OLECHAR>;

void AppendUnits(OleString& units, char32_t value)
{
    if (value < 0x10000) {
        units.push_back(static_cast<OLECHAR>(value));
        return;
    }
    const char32_t offset = value - 0x10000;
    units.push_back(static_cast<OLECHAR>(0xD800 + (offset >> 10)));
    units.push_back(static_cast<OLECHAR>(0xDC00 + (offset & 0x3FF)));
}

} // namespace

std::string WideToUtf8(const OLECHAR* text)
{
    std::string bytes;
    if (text == nullptr) {
        return bytes;
    }
    for (const OLECHAR* unit = text; *unit != u'\0'; ++unit) {
        const auto u = static_cast<char32_t>(*unit);
        if (u < 0x80) {
            bytes.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (u >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xE0 | (u >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return bytes;
}

BSTR Utf8ToBstr(const std::string& text)
{
    OleString units;
    units.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        AppendUnits(units, DecodeOne(text, pos));
    }
    // A COM string made from a C-style text ends at its first NUL.
    const std::size_t length = units.find(OLECHAR{0});
    const std::size_t kept = length == OleString::npos ? units.size() : length;
    BSTR result = SysAllocStringLen(units.data(), static_cast<UINT>(kept));
    if (result == nullptr) {
        throw std::bad_alloc();
    }
    return result;
}

std::vector<std::string> SplitSemicolonList(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t cut = text.find(';'); cut != std::string::npos; cut = text.find(';', start)) {
        items.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    items.push_back(text.substr(start));

    // An empty item marks a doubled ";": the item after it joins the one before, with one ";".
    // The first item stays even when empty.
    std::vector<std::string> names;
    names.push_back(std::move(items.front()));
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!items[i].empty()) {
            names.push_back(std::move(items[i]));
        } else if (i + 1 < items.size()) {
            names.back() += ';';
            names.back() += items[i + 1];
            ++i;
        }
    }
    return names;
}

std::string MakeValidFileName(const std::string& text)
{
    static constexpr std::string_view kForbidden = "\"*/:<>?\\|";
    std::string name = text;
    for (char& c : name) {
        if (kForbidden.find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    return name;
}
