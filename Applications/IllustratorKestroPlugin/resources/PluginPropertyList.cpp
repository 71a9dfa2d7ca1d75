// The plug-in property list, resource "PIPL" 16000, which the host reads from the library file
// before it loads the code: kind, interface version, entry point and name. The bytes are built here
// at compile time into their own section, named as the host looks for it.
//
// Layout, little-endian: int16 1, int32 list version 0, int32 property count, then per property
// the vendor code, the key, int32 id 0, int32 data length and the data padded with NULs to a
// multiple of four. Four-character codes are stored as 32-bit values, so their characters appear
// reversed in the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

struct Property {
    std::string_view key;  // four characters
    std::string_view text; // text data, stored with its NUL; empty for a code or number
    std::uint32_t value;   // a four-character code or an int32, when there is no text
};

constexpr std::uint32_t FourCharCode(std::string_view code)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

constexpr Property kProperties[] = {
    {"kind", {}, FourCharCode("SPEA")},     // a plug-in of the host's own kind
    {"ivrs", {}, 2},                        // interface version
    {"wx86", "PluginMain", 0},              // entry point of the 64-bit Windows code
    {"pinm", "IllustratorKestroPlugin", 0}, // the plug-in's name
};

constexpr std::uint32_t kVendor = FourCharCode("ADBE");

constexpr std::size_t DataLength(const Property& property)
{
    return property.text.empty() ? 4 : (property.text.size() + 1 + 3) / 4 * 4;
}

constexpr std::size_t ListLength()
{
    std::size_t length = 2 + 4 + 4;
    for (const Property& property : kProperties) {
        length += 4 * 4 + DataLength(property);
    }
    return length;
}

using PropertyListBytes = std::array<unsigned char, ListLength()>;

class Writer {
public:
    constexpr explicit Writer(PropertyListBytes& bytes) : bytes_(bytes) {}
    constexpr void Int16(std::uint16_t value)
    {
        Byte(value & 0xFF);
        Byte(value >> 8);
    }
    constexpr void Int32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            Byte((value >> shift) & 0xFF);
        }
    }
    constexpr void Text(std::string_view text, std::size_t padded)
    {
        for (std::size_t i = 0; i < padded; ++i) {
            Byte(i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
        }
    }

private:
    constexpr void Byte(std::uint32_t value) { bytes_[at_++] = static_cast<unsigned char>(value); }

    PropertyListBytes& bytes_;
    std::size_t at_ = 0;
};

constexpr PropertyListBytes BuildList()
{
    PropertyListBytes bytes{};
    Writer out(bytes);
    out.Int16(1);
    out.Int32(0);
    out.Int32(std::size(kProperties));
    for (const Property& property : kProperties) {
        out.Int32(kVendor);
        out.Int32(FourCharCode(property.key));
        out.Int32(0);
        out.Int32(static_cast<std::uint32_t>(DataLength(property)));
        if (property.text.empty()) {
            out.Int32(property.value);
        } else {
            out.Text(property.text, DataLength(property));
        }
    }
    return bytes;
}

[[gnu::used, gnu::section(".rsrc.PIPL.16000")]] constinit const PropertyListBytes kPluginPropertyList =
    BuildList();

} // namespace
