/*
 * Reads a plug-in's property list from its library file and extracts the entry point and name
 * needed to load it. ReadPluginProperties fetches the raw section and ParsePluginProperties walks
 * it, so a list already in memory can be parsed without a file. The walk checks each length before
 * using the data behind it. Kind, interface version and entry point are judged only after the
 * whole list has been read, so their order does not matter.
 */
#include "IllustratorHost/PluginProperties.h"

#include <cstring>

#include "loader/ElfSection.h"

namespace sim {

namespace {

constexpr char kPropertySection[] = ".rsrc.PIPL.16000";

// Four-character codes are little-endian 32-bit values, so their characters appear reversed.
std::string FourCharCode(std::span<const std::uint8_t> bytes)
{
    // The bytes 'A', 'E', 'P', 'S' come out as "SPEA".
    return {static_cast<char>(bytes[3]), static_cast<char>(bytes[2]), static_cast<char>(bytes[1]),
            static_cast<char>(bytes[0])};
}

std::int32_t Int32(std::span<const std::uint8_t> bytes)
{
    // Assembled unsigned so that the top byte can be shifted into the sign bit; four bytes of 0xFF
    // give -1.
    std::uint32_t value = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                          (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
    return static_cast<std::int32_t>(value);
}

std::optional<PluginProperties> Refuse(std::string* why, std::string reason)
{
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return std::nullopt;
}

// A NUL-terminated text inside the property's data; nullopt when it runs past the data.
std::optional<std::string> Text(std::span<const std::uint8_t> data)
{
    const void* nul = std::memchr(data.data(), 0, data.size());
    if (nul == nullptr) {
        return std::nullopt;
    }
    auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data.data());
    return std::string(reinterpret_cast<const char*>(data.data()), length);
}

} // namespace

std::optional<PluginProperties> ParsePluginProperties(std::span<const std::uint8_t> bytes, std::string* why)
{
    constexpr std::size_t kListHeader = 10;
    constexpr std::size_t kPropertyHeader = 16;
    if (bytes.size() < kListHeader) {
        return Refuse(why, "property list too short");
    }
    // The list header holds two bytes that must equal 1, four that must be 0, and the property
    // count at offset 6.
    if ((bytes[0] | (bytes[1] << 8)) != 1 || Int32(bytes.subspan(2, 4)) != 0) {
        return Refuse(why, "property list has an unknown layout or version");
    }
    std::int32_t count = Int32(bytes.subspan(6, 4));
    if (count < 0) {
        return Refuse(why, "property list has a negative property count");
    }

    std::optional<std::string> kind;
    std::optional<std::int32_t> interfaceVersion;
    std::optional<std::string> entryPoint;
    std::optional<std::string> name;
    std::size_t at = kListHeader;
    for (std::int32_t index = 0; index < count; ++index) {
        // at never exceeds the list size, so this subtraction cannot wrap.
        if (bytes.size() - at < kPropertyHeader) {
            return Refuse(why, "property " + std::to_string(index) + " runs past the end of the list");
        }
        std::string vendor = FourCharCode(bytes.subspan(at, 4));
        std::string key = FourCharCode(bytes.subspan(at + 4, 4));
        std::int32_t length = Int32(bytes.subspan(at + 12, 4));
        at += kPropertyHeader;
        // The length must be a multiple of 4, so 6 is refused even if six bytes remain. A negative
        // length must be caught before the cast to an unsigned size.
        if (length < 0 || length % 4 != 0 || bytes.size() - at < static_cast<std::size_t>(length)) {
            return Refuse(why, "property \"" + key + "\" has a bad data length");
        }
        std::span<const std::uint8_t> data = bytes.subspan(at, static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length);
        if (vendor != "ADBE") {
            continue; // another vendor's property means nothing to this host
        }
        // The first usable occurrence of a key counts. A "kind" or "ivrs" shorter than four bytes
        // is passed over, while a malformed "wx86" or "pinm" ends the parse.
        if (key == "kind" && !kind && data.size() >= 4) {
            kind = FourCharCode(data.first(4));
        } else if (key == "ivrs" && !interfaceVersion && data.size() >= 4) {
            interfaceVersion = Int32(data.first(4));
        } else if (key == "wx86" && !entryPoint) {
            entryPoint = Text(data);
            if (!entryPoint || entryPoint->empty()) {
                return Refuse(why, "property \"wx86\" holds no entry point name");
            }
        } else if (key == "pinm" && !name) {
            name = Text(data);
            if (!name) {
                return Refuse(why, "property \"pinm\" is not terminated");
            }
        }
    }

    // An empty optional compares unequal to any value, so a missing kind is refused here too, as
    // is a missing version below.
    if (kind != "SPEA") {
        return Refuse(why, "plug-in kind is not \"SPEA\"");
    }
    if (interfaceVersion != 2) {
        return Refuse(why, "plug-in interface version is not 2");
    }
    if (!entryPoint) {
        return Refuse(why, "no \"wx86\" entry point");
    }
    // The name is optional and becomes an empty string when absent.
    return PluginProperties{*entryPoint, name.value_or("")};
}

std::optional<PluginProperties> ReadPluginProperties(const std::string& libraryFile, std::string* why)
{
    std::optional<std::vector<std::uint8_t>> section = ReadElfSection(libraryFile, kPropertySection, why);
    if (!section) {
        return std::nullopt;
    }
    return ParsePluginProperties(*section, why);
}

} // namespace sim
