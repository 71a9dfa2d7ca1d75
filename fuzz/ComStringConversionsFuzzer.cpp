// WideToUtf8 and Utf8ToBstr over the same input read three ways:
// - as 16-bit units: each unit takes one, two or three bytes, and Utf8ToBstr gives the units back;
// - as bytes: Utf8ToBstr either raises std::range_error("bad conversion") or gives units whose
//   UTF-8 is the text itself (up to its first NUL), so no overlong or stray byte gets through;
// - as code points: their standard UTF-8 is always taken, characters above U+FFFF as surrogate pairs.
// Every COM string made is freed, and the stand-in's books say so.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "WindowsStandIn/BstrAccounting.h"
#include "base/TextConversions.h"

namespace {

std::u16string UnitsOf(const OwnedBstr& text)
{
    return std::u16string(text.get(), SysStringLen(text.get()));
}

// Nothing when the conversion is refused with the documented exception; any other exception leaves
// the target and is a finding.
std::optional<std::u16string> Converted(const std::string& bytes)
{
    OwnedBstr text;
    try {
        text = Utf8ToBstr(bytes);
    } catch (const std::range_error& error) {
        FUZZ_CHECK(std::string(error.what()) == "bad conversion");
        return std::nullopt;
    }
    FUZZ_CHECK(text != nullptr);
    return UnitsOf(text);
}

std::size_t EncodedLength(char16_t unit)
{
    return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
}

void UnitsRoundTrip(const std::uint8_t* data, std::size_t size)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) {
            break;
        }
        units.push_back(unit);
    }
    const std::string bytes = WideToUtf8(units.c_str());
    std::size_t expected = 0;
    for (char16_t unit : units) {
        expected += EncodedLength(unit);
    }
    FUZZ_CHECK(bytes.size() == expected);
    FUZZ_CHECK(bytes.find('\0') == std::string::npos);
    const auto back = Converted(bytes);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(*back == units);
}

void ArbitraryBytes(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto units = Converted(bytes);
    if (!units) {
        return;
    }
    FUZZ_CHECK(units->find(u'\0') == std::u16string::npos);
    const std::string again = WideToUtf8(units->c_str());
    const auto reconverted = Converted(again);
    FUZZ_CHECK(reconverted.has_value());
    FUZZ_CHECK(*reconverted == *units);
    // Four-byte forms come back as two three-byte surrogates; everything else as it was written.
    const std::string beforeNul = bytes.substr(0, bytes.find('\0'));
    if (beforeNul.find_first_of("\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7") == std::string::npos) {
        FUZZ_CHECK(again == beforeNul);
    }
}

void AppendUtf8(std::string& bytes, char32_t c)
{
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& units, char32_t c)
{
    if (c < 0x10000) {
        units += static_cast<char16_t>(c);
    } else {
        units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

void CodePoints(const std::uint8_t* data, std::size_t size)
{
    std::string bytes;
    std::u16string expected;
    for (std::size_t i = 0; i + 2 < size; i += 3) {
        const char32_t c = ((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]) % 0x110000;
        if (c == 0) {
            break;
        }
        AppendUtf8(bytes, c);
        AppendUtf16(expected, c);
    }
    const auto units = Converted(bytes);
    FUZZ_CHECK(units.has_value());
    FUZZ_CHECK(*units == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int live = winsim::LiveBstrCount();
    UnitsRoundTrip(data, size);
    ArbitraryBytes(data, size);
    CodePoints(data, size);
    FUZZ_CHECK(winsim::LiveBstrCount() == live);
    FUZZ_CHECK(winsim::ForeignBstrFrees() == 0);
    return 0;
}
