// The built plug-in library as the host finds it on disk: its property list holds exactly the
// expected bytes, PluginMain is the only symbol it exports, and the host accepts it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ElfFile.h"
#include "IllustratorHost/Host.h"

namespace {

// The list as the host reads it: little-endian integers, four-character codes stored as 32-bit
// values (so "ADBE" reads "EBDA"), text NUL-padded to four bytes.
std::vector<std::uint8_t> ExpectedPropertyList()
{
    std::vector<std::uint8_t> bytes;
    auto raw = [&](const char* text, std::size_t length) { bytes.insert(bytes.end(), text, text + length); };
    auto int32 = [&](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    };
    bytes.insert(bytes.end(), {0x01, 0x00}); // first field
    int32(0);                                // list version
    int32(4);                                // properties
    raw("EBDA"
        "dnik",
        8);
    int32(0);
    int32(4);
    raw("AEPS", 4);
    raw("EBDA"
        "srvi",
        8);
    int32(0);
    int32(4);
    int32(2);
    raw("EBDA"
        "68xw",
        8);
    int32(0);
    int32(12);
    raw("PluginMain\0\0", 12);
    raw("EBDA"
        "mnip",
        8);
    int32(0);
    int32(24);
    raw("IllustratorKestroPlugin\0", 24);
    return bytes;
}

TEST(PluginLibraryFile, HoldsThePropertyListWithExactlyTheExpectedBytes)
{
    elftest::ElfFile library(KESTRO_PLUGIN_PATH);
    ASSERT_TRUE(library.Valid());
    const auto section = library.Section(".rsrc.PIPL.16000");
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(section->size(), 118U);
    EXPECT_EQ(*section, ExpectedPropertyList());
}

TEST(PluginLibraryFile, ExportsPluginMainAndNothingElse)
{
    elftest::ElfFile library(KESTRO_PLUGIN_PATH);
    ASSERT_TRUE(library.Valid());
    EXPECT_EQ(library.DefinedDynamicSymbols(), std::vector<std::string>{"PluginMain"});
}

TEST(PluginLibraryFile, IsAcceptedByTheHostFromItsPlugInsFolder)
{
    sim::HostOptions options;
    options.pluginsFolder = KESTRO_PLUGINS_FOLDER;
    sim::Host host(options);
    std::string why;
    ASSERT_TRUE(host.Load("IllustratorKestroPlugin.aip", &why)) << why;
    EXPECT_EQ(host.PluginName(), "IllustratorKestroPlugin");
    EXPECT_EQ(host.Outstanding(), "");
}

} // namespace
