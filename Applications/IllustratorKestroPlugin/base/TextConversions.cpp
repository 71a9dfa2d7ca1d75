/*
 * Converts between UTF-8 bytes and COM strings, and splits lists and cleans file names. WideToUtf8
 * encodes unit by unit and Utf8ToBstr decodes sequence by sequence, so surrogates encoded
 * separately come back as the same units.
 */
#include "base/TextConversions.h"

#include <cstddef>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "base/Utf8.h"

namespace {

// COM's character type, so the same code builds where OLECHAR is wchar_t.
using OleString = std::basic_string<OLECHAR>;

// Values from 0x10000 up become a surrogate pair: 0x1F600 leaves offset 0xF600, giving 0xD83D and
// 0xDE00. Lone surrogate values pass through unchanged.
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
        AppendUtf8(bytes, static_cast<char16_t>(*unit));
    }
    return bytes;
}

OwnedBstr Utf8ToBstr(const std::string& text)
{
    OleString units;
    // No sequence yields more units than it has bytes, so the byte count is enough room.
    units.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // DecodeUtf8 moves pos past the sequence only on success; the throw below keeps a failure
        // from looping forever.
        const std::optional<char32_t> value = DecodeUtf8(text, pos);
        if (!value) {
            throw std::range_error("bad conversion");
        }
        AppendUnits(units, *value);
    }
    // A COM string made from a C-style text ends at its first NUL.
    const std::size_t length = units.find(OLECHAR{0});
    const std::size_t kept = length == OleString::npos ? units.size() : length;
    OwnedBstr result(SysAllocStringLen(units.data(), static_cast<UINT>(kept)));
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
    // The text after the last ";", empty when the list ends with one.
    items.push_back(text.substr(start));

    // An empty item marks a doubled ";": the item after it joins the one before, with one ";".
    // The first item stays even when empty.
    std::vector<std::string> names;
    names.push_back(std::move(items.front()));
    // "a;;b;c" splits into "a", "", "b", "c" and gives "a;b" and "c". For "a;" the empty item is
    // last, so nothing is added.
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!items[i].empty()) {
            names.push_back(std::move(items[i]));
        } else if (i + 1 < items.size()) {
            names.back() += ';';
            names.back() += items[i + 1];
            // Skips the item just joined, even an empty one: "a;;;b" gives "a;" and "b".
            ++i;
        }
    }
    return names;
}

std::string MakeValidFileName(const std::string& text)
{
    static constexpr std::string_view kForbidden = "\"*/:<>?\\|";
    std::string name = text;
    // Replacing single bytes cannot break a multi-byte UTF-8 character, whose bytes are all 0x80
    // or above.
    for (char& c : name) {
        if (kForbidden.find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    return name;
}
