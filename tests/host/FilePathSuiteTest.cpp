// File paths over the real file system, and the host's application folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "HostTestSupport.h"

namespace {

using hosttest::HostString;

// Drives the path, folder and string suites of a simulated host against a real folder under the
// test temp directory, named with the process id. The fixture creates that folder, hands it to the
// host as its application folder and then acquires the three suites. Tests build a path handle,
// extend it and compare its text and existence with what std::filesystem says. A path a test
// obtains must be disposed before the test ends, because the destructor expects no live path
// objects.
class FilePaths : public ::testing::Test {
protected:
    FilePaths()
        : folder(std::filesystem::path(::testing::TempDir()) /
                 ("host_application_folder-" + std::to_string(::getpid()))),
          host([this] {
              // Runs while host is being initialised and reads folder through this, so folder must
              // stay declared before host, and host before the suite pointers fetched from it.
              std::filesystem::create_directories(folder);
              sim::HostOptions options;
              options.applicationFolder = folder;
              return options;
          }())
    {
    }
    ~FilePaths() override
    {
        // Checked while the host still lives; a path left undisposed by the test body fails here.
        EXPECT_EQ(host.Live(sim::HostObject::FilePath), 0);
        std::filesystem::remove_all(folder);
    }

    std::string FullPath(AIFilePathHandle path)
    {
        AIUnicodeStringHandle text = nullptr;
        EXPECT_EQ(paths->GetFullPath(path, false, &text), kNoErr);
        // The temporary HostString adopts the handle and destroys it after the bytes are copied
        // out.
        return HostString(strings, text).Utf8();
    }

    bool Exists(AIFilePathHandle path)
    {
        // Starts at 2, which is neither answer, so a value the suite leaves unwritten is not taken
        // for true.
        AIBoolean exists = 2;
        EXPECT_EQ(paths->Exists(path, &exists), kNoErr);
        return exists == 1;
    }

    std::filesystem::path folder;
    sim::Host host;
    AIFilePathSuite* paths =
        hosttest::Acquire<AIFilePathSuite>(host, kAIFilePathSuite, kAIFilePathSuiteVersion);
    AIFoldersSuite* folders =
        hosttest::Acquire<AIFoldersSuite>(host, kAIFoldersSuite, kAIFoldersSuiteVersion);
    AIUnicodeStringSuite* strings =
        hosttest::Acquire<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
};

TEST_F(FilePaths, ApplicationFolderWithAComponentAddedAsksTheFileSystem)
{
    AIFilePathHandle path = nullptr;
    ASSERT_EQ(folders->FindFolder(kAIApplicationFolderType, false, &path), kNoErr);
    EXPECT_EQ(FullPath(path), folder.string());
    EXPECT_TRUE(Exists(path));

    HostString component(strings, "PlugPlugOwl.dll");
    ASSERT_EQ(paths->AddComponent(path, component.get()), kNoErr);
    EXPECT_EQ(FullPath(path), (folder / "PlugPlugOwl.dll").string());
    EXPECT_FALSE(Exists(path));
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // next check. The handle is unchanged; its answer turns from false to true.
    std::ofstream(folder / "PlugPlugOwl.dll") << "x";
    EXPECT_TRUE(Exists(path));
    EXPECT_EQ(paths->DisposeFilePath(path), kNoErr);
    // A handle already disposed must be refused, not counted down a second time.
    EXPECT_EQ(paths->DisposeFilePath(path), kBadParameterErr);
}

TEST_F(FilePaths, OtherFolderKindsAreRefused)
{
    AIFilePathHandle path = nullptr;
    EXPECT_NE(folders->FindFolder(1, false, &path), kNoErr);
    EXPECT_EQ(path, nullptr);
}

TEST_F(FilePaths, AnAbsoluteComponentDoesNotReplaceThePath)
{
    HostString text(strings, folder.string());
    AIFilePathHandle path = nullptr;
    ASSERT_EQ(paths->NewFilePathFromString(text.get(), false, 0, &path), kNoErr);
    // Joining with the / operator of std::filesystem would let an absolute right-hand side replace
    // the left one, giving /etc/passwd. The suite must refuse it and leave the path as it was.
    HostString absolute(strings, "/etc/passwd");
    EXPECT_EQ(paths->AddComponent(path, absolute.get()), kBadParameterErr);
    EXPECT_EQ(FullPath(path), folder.string());
    EXPECT_EQ(paths->DisposeFilePath(path), kNoErr);
}

TEST_F(FilePaths, PathTextKeepsNonAsciiCharacters)
{
    // The bytes C3 BC are the UTF-8 form of a u with two dots, and HostString passes UTF-8 by
    // default.
    HostString text(strings, (folder / "Entw\xC3\xBC"
                                       "rfe")
                                 .string());
    AIFilePathHandle path = nullptr;
    ASSERT_EQ(paths->NewFilePathFromString(text.get(), false, 0, &path), kNoErr);
    EXPECT_EQ(FullPath(path), (folder / "Entw\xC3\xBC"
                                        "rfe")
                                  .string());
    EXPECT_FALSE(Exists(path));
    std::filesystem::create_directory(folder / "Entw\xC3\xBC"
                                               "rfe");
    EXPECT_TRUE(Exists(path));
    EXPECT_EQ(paths->DisposeFilePath(path), kNoErr);
}

TEST_F(FilePaths, BackslashesSeparateFoldersAsSlashesDo)
{
    std::filesystem::create_directories(folder / "Work");
    std::ofstream(folder / "Work" / "Box - Main - Outside.pdf") << "x";
    std::string windowsFolder = folder.string();
    // Turns the leading slash too, so /tmp/x becomes \tmp\x, yet the full path must come back with
    // forward slashes.
    std::replace(windowsFolder.begin(), windowsFolder.end(), '/', '\\');

    HostString text(strings, windowsFolder + "\\Work\\Box - Main - Outside.pdf");
    AIFilePathHandle path = nullptr;
    ASSERT_EQ(paths->NewFilePathFromString(text.get(), false, 0, &path), kNoErr);
    EXPECT_EQ(FullPath(path), (folder / "Work" / "Box - Main - Outside.pdf").string());
    EXPECT_TRUE(Exists(path));
    EXPECT_EQ(paths->DisposeFilePath(path), kNoErr);

    HostString folderText(strings, windowsFolder);
    ASSERT_EQ(paths->NewFilePathFromString(folderText.get(), false, 0, &path), kNoErr);
    HostString component(strings, "Work\\Box - Main - Outside.pdf");
    ASSERT_EQ(paths->AddComponent(path, component.get()), kNoErr);
    EXPECT_EQ(FullPath(path), (folder / "Work" / "Box - Main - Outside.pdf").string());
    EXPECT_TRUE(Exists(path));
    // With backslashes read as separators this is as absolute as /etc/passwd, so it is refused
    // alike.
    HostString absolute(strings, "\\etc\\passwd");
    EXPECT_EQ(paths->AddComponent(path, absolute.get()), kBadParameterErr);
    EXPECT_EQ(paths->DisposeFilePath(path), kNoErr);
}

} // namespace
