// The plug-in property list: layout checks and the refusals of a wrong kind, interface version or
// entry point.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "IllustratorHost/PluginProperties.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the value as four bytes, least significant first, so 2 becomes 02 00 00 00. The cast to
// unsigned comes before the shift so that negative values such as -2 (FE FF FF FF) are split by
// their bit pattern.
void Int32(Bytes& out, std::int32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> shift) & 0xFF));
    }
}

// Reads exactly four characters and writes the last one first, the order a four-character code has
// when it is stored as a little-endian integer. A shorter literal would be read past its end.
void Code(Bytes& out, const char* code)
{
    for (int i = 3; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(code[i]));
    }
}

struct Property {
    const char* vendor;
    const char* key;
    Bytes data;
    // A value of zero or more is written as it stands, even if it disagrees with the data, which
    // lets a test forge the length field.
    std::int32_t length = -1; // -1: the data's own length
};

Bytes CodeData(const char* code)
{
    Bytes data;
    Code(data, code);
    return data;
}

Bytes IntData(std::int32_t value)
{
    Bytes data;
    Int32(data, value);
    return data;
}

// Pads the text with zero bytes up to size. The caller must choose a size above the text length to
// get a terminator, and a multiple of four to get a well-formed property: "PluginMain" has 10
// characters, so 12 satisfies both.
Bytes TextData(const std::string& text, std::size_t size)
{
    Bytes data(text.begin(), text.end());
    data.resize(size, 0);
    return data;
}

// Builds a 10-byte header (two bytes, a zero integer, the count) followed by the properties, each
// with 16 bytes of vendor, key, zero and length before its data. The count normally follows the
// vector; passing count or first puts a wrong value in the header and leaves the rest intact.
Bytes List(const std::vector<Property>& properties, std::optional<std::int32_t> count = std::nullopt,
           std::uint8_t first = 1)
{
    Bytes out = {first, 0};
    Int32(out, 0);
    Int32(out, count.value_or(static_cast<std::int32_t>(properties.size())));
    for (const Property& property : properties) {
        Code(out, property.vendor);
        Code(out, property.key);
        Int32(out, 0);
        Int32(out, property.length < 0 ? static_cast<std::int32_t>(property.data.size()) : property.length);
        out.insert(out.end(), property.data.begin(), property.data.end());
    }
    return out;
}

// The order matters to the refusal cases below, which replace or remove entries by index: 0 is the
// kind, 1 the interface version, 2 the entry point, 3 the name.
std::vector<Property> Good()
{
    return {{"ADBE", "kind", CodeData("SPEA")},
            {"ADBE", "ivrs", IntData(2)},
            {"ADBE", "wx86", TextData("PluginMain", 12)},
            {"ADBE", "pinm", TextData("IllustratorKestroPlugin", 24)}};
}

TEST(PluginProperties, TheListOfThePlugInIsAccepted)
{
    // The header takes 2 + 4 + 4 = 10 bytes, so bytes 10 to 17 hold the vendor and key of the
    // first property.
    Bytes bytes = List(Good());
    // The four-character codes appear reversed in the bytes.
    EXPECT_EQ(std::string(bytes.begin() + 10, bytes.begin() + 18), "EBDAdnik");
    std::string why;
    auto properties = sim::ParsePluginProperties(bytes, &why);
    ASSERT_TRUE(properties) << why;
    EXPECT_EQ(properties->entryPoint, "PluginMain");
    EXPECT_EQ(properties->name, "IllustratorKestroPlugin");
}

TEST(PluginProperties, UnknownAndForeignPropertiesAreIgnoredAndTheNameIsOptional)
{
    // The foreign "kind" comes first and carries another value, so a parser that matched on the
    // key alone would refuse this list. The unknown "zzzz" entry has to be stepped over by its
    // length for the two properties behind it to be found.
    std::vector<Property> properties = {{"XXXX", "kind", CodeData("AIFL")},
                                        {"ADBE", "kind", CodeData("SPEA")},
                                        {"ADBE", "zzzz", Bytes(8, 0xFF)},
                                        {"ADBE", "ivrs", IntData(2)},
                                        {"ADBE", "wx86", TextData("Main", 8)}};
    // The reason is optional: a null pointer must be accepted in its place.
    auto parsed = sim::ParsePluginProperties(List(properties), nullptr);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->entryPoint, "Main");
    EXPECT_EQ(parsed->name, "");
}

TEST(PluginProperties, RefusesWithAReason)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Starts from a fresh good list each time, so a case differs from an accepted list in one
    // property and the refusal can be put down to that property.
    auto with = [](std::size_t index, Property replacement) {
        std::vector<Property> properties = Good();
        properties[index] = std::move(replacement);
        return List(properties);
    };
    // The count written by List shrinks along with the vector, so these cases fail for the missing
    // property and not for a wrong count.
    auto without = [](std::size_t index) {
        std::vector<Property> properties = Good();
        properties.erase(properties.begin() + static_cast<std::ptrdiff_t>(index));
        return List(properties);
    };
    // The last property carries 24 bytes of data, so cutting 5 leaves 19 behind a length field
    // that still says 24.
    Bytes truncated = List(Good());
    truncated.resize(truncated.size() - 5);
    // Each entry breaks one rule and keeps the others where it can. The unterminated entry point,
    // for example, is exactly four bytes long, so its padding is right and just the closing zero
    // is absent; the 11-byte one has its zero but is not a multiple of four.
    std::vector<Case> cases = {
        {"empty", {}},
        {"short header", Bytes{1, 0, 0, 0, 0}},
        {"first field not 1", List(Good(), std::nullopt, 2)},
        {"more properties counted than present", List(Good(), 5)},
        {"negative count", List(Good(), -2)},
        {"data cut off", truncated},
        {"length not padded", with(2, {"ADBE", "wx86", TextData("PluginMain", 11)})},
        {"length past the end", with(3, {"ADBE", "pinm", TextData("x", 4), 400})},
        {"wrong kind", with(0, {"ADBE", "kind", CodeData("SPEX")})},
        {"kind of another vendor only", with(0, {"XXXX", "kind", CodeData("SPEA")})},
        {"interface version 3", with(1, {"ADBE", "ivrs", IntData(3)})},
        {"no interface version", without(1)},
        {"no entry point", without(2)},
        {"entry point not terminated", with(2, {"ADBE", "wx86", Bytes{'M', 'a', 'i', 'n'}})},
        {"empty entry point", with(2, {"ADBE", "wx86", Bytes(4, 0)})},
    };
    // A refusal must also fill in the reason. The case label is streamed into both checks because
    // the loop would otherwise not show which input failed.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(sim::ParsePluginProperties(c.bytes, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

} // namespace
