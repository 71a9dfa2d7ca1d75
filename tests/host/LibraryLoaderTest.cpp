// The library loader stand-in: UTF-16 full paths, one reference per load, entry points by name, and
// the books that show a handle never given back or given back twice.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <unistd.h>

#include "WindowsStandIn/LibraryAccounting.h"
#include "libloaderapi.h"

namespace {

const std::filesystem::path kBridge = std::filesystem::path(KESTRO_APPLICATION_FOLDER) / "PlugPlugOwl.dll";

TEST(LibraryLoader, EachLoadTakesAReferenceToTheSameLibraryUntilEachIsGivenBack)
{
    const int before = winsim::LiveLibraryHandles();
    const std::u16string file = kBridge.u16string();
    HMODULE first = LoadLibraryW(file.c_str());
    HMODULE second = LoadLibraryW(file.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // The handles are equal, yet the count rises by two, because it counts references and not
    // libraries.
    EXPECT_EQ(winsim::LiveLibraryHandles(), before + 2);

    EXPECT_NE(GetProcAddress(first, "PlugPlugDispatchEvent"), nullptr);
    EXPECT_EQ(GetProcAddress(first, "PlugPlugNoSuchEntry"), nullptr);

    EXPECT_EQ(FreeLibrary(first), 1);
    EXPECT_EQ(winsim::LiveLibraryHandles(), before + 1);
    // One reference is left, so the library still resolves names after the first free.
    EXPECT_NE(GetProcAddress(second, "PlugPlugDispatchEvent"), nullptr);
    EXPECT_EQ(FreeLibrary(second), 1);
    EXPECT_EQ(winsim::LiveLibraryHandles(), before);
}

TEST(LibraryLoader, EntryPointsAreTheLibrarysOwnNotThoseOfWhatItLinks)
{
    const std::u16string file = kBridge.u16string();
    HMODULE library = LoadLibraryW(file.c_str());
    ASSERT_NE(library, nullptr);
    EXPECT_NE(GetProcAddress(library, "PlugPlugDispatchEvent"), nullptr);
    // A lookup that went on into the bridge's dependencies would find malloc.
    EXPECT_EQ(GetProcAddress(library, "malloc"), nullptr) << "the C library's, not the bridge's";
    EXPECT_EQ(GetProcAddress(library, "NoSuchEntryPoint"), nullptr);
    EXPECT_EQ(FreeLibrary(library), 1);
}

TEST(LibraryLoader, AFreeWithoutAReferenceIsRefusedAndCounted)
{
    const int foreign = winsim::ForeignLibraryFrees();
    const std::u16string file = kBridge.u16string();
    HMODULE library = LoadLibraryW(file.c_str());
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(FreeLibrary(library), 1);

    // The only reference is already gone. This free and the null one below are both refused, which
    // makes the foreign count rise by 2.
    EXPECT_EQ(FreeLibrary(library), 0);
    EXPECT_EQ(FreeLibrary(nullptr), 0);
    EXPECT_EQ(winsim::ForeignLibraryFrees(), foreign + 2);
    // A handle without a reference resolves nothing.
    EXPECT_EQ(GetProcAddress(library, "PlugPlugDispatchEvent"), nullptr);
}

TEST(LibraryLoader, PathsThatNameNoLoadableLibraryGiveNoHandle)
{
    const int before = winsim::LiveLibraryHandles();
    const std::u16string missing =
        (std::filesystem::path(KESTRO_APPLICATION_FOLDER) / "Missing.dll").u16string();
    // 0xD800 is the first half of a surrogate pair, and an x follows instead of the second half,
    // so the text is not valid UTF-16.
    const char16_t unpaired[] = {u'/', 0xD800, u'x', 0};
    const char16_t empty[] = {0};

    EXPECT_EQ(LoadLibraryW(missing.c_str()), nullptr);
    EXPECT_EQ(LoadLibraryW(unpaired), nullptr);
    EXPECT_EQ(LoadLibraryW(empty), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    // A failed load must not be counted as a held handle.
    EXPECT_EQ(winsim::LiveLibraryHandles(), before);
}

TEST(LibraryLoader, ANonAsciiFolderIsFoundFromItsUtf16Path)
{
    // One folder per test process, as runs of several build trees may share the temporary folder.
    std::filesystem::path name(u8"K\u00e4stro \u56f3\u9762 \U0001F4D0 ");
    name += std::to_string(::getpid());
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    // Overwriting lets the copy succeed when an earlier run with the same process number left its
    // folder behind.
    std::filesystem::copy_file(kBridge, folder / "PlugPlugOwl.dll",
                               std::filesystem::copy_options::overwrite_existing);

    const std::u16string file = (folder / "PlugPlugOwl.dll").u16string();
    HMODULE library = LoadLibraryW(file.c_str());
    ASSERT_NE(library, nullptr);
    EXPECT_NE(GetProcAddress(library, "PlugPlugLoadExtension"), nullptr);
    EXPECT_EQ(FreeLibrary(library), 1);
    // The folder goes only after the library in it has been given back.
    std::filesystem::remove_all(folder);
}

} // namespace
