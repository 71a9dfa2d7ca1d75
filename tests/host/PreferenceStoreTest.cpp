// The preference store: typed values by (prefix, key), the sized string get, and the file that
// carries the values to the next host session.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostTestSupport.h"

namespace {

// Gives each test a preference file of its own and removes it before and after the test, so values
// left by an aborted run cannot make a later one pass or fail.
class PreferenceFile : public ::testing::Test {
protected:
    PreferenceFile()
    {
        // The running test's name becomes the file name, which keeps the tests apart in the shared
        // temporary directory even when they run at the same time.
        file = std::filesystem::path(::testing::TempDir()) /
               (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".prefs");
        std::filesystem::remove(file);
    }
    ~PreferenceFile() override { std::filesystem::remove(file); }

    // Hosts built from these options share one file, which is how a test stands in for two
    // sessions in a row.
    sim::HostOptions Options() const
    {
        sim::HostOptions options;
        options.preferencesFile = file;
        return options;
    }

    std::filesystem::path file;
};

TEST(PreferenceStore, GetOfAKeyNeverWrittenSucceedsAndLeavesTheValueAlone)
{
    sim::Host host;
    auto* preferences =
        hosttest::Acquire<AIPreferenceSuite>(host, kAIPreferenceSuite, kAIPreferenceSuiteVersion);
    // The starting values are unlikely answers, so a get that wrote a default such as 0 or an
    // empty text would be noticed. Success alone therefore does not tell a caller that the key
    // exists; it has to preset its own default.
    ASBoolean flag = 7;
    ai_int32 number = 8;
    char text[4] = "old";
    EXPECT_EQ(preferences->GetBooleanPreference("P", "missing", &flag), kNoErr);
    EXPECT_EQ(preferences->GetIntegerPreference("P", "missing", &number), kNoErr);
    EXPECT_EQ(preferences->GetStringPreference("P", "missing", text, sizeof text), kNoErr);
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(number, 8);
    EXPECT_STREQ(text, "old");
}

TEST(PreferenceStore, ValuesAreKeyedByPrefixAndKeyAndKeepTheirKind)
{
    sim::Host host;
    auto* preferences =
        hosttest::Acquire<AIPreferenceSuite>(host, kAIPreferenceSuite, kAIPreferenceSuiteVersion);
    // The same key is stored under two prefixes with different kinds, so a store that ignored the
    // prefix would mix them up.
    ASSERT_EQ(preferences->PutBooleanPreference("A", "key", 2), kNoErr);
    ASSERT_EQ(preferences->PutIntegerPreference("B", "key", -5), kNoErr);
    ASSERT_EQ(preferences->PutStringPreference("A", "text", "value"), kNoErr);
    ASBoolean flag = 0;
    ai_int32 number = 0;
    EXPECT_EQ(preferences->GetBooleanPreference("A", "key", &flag), kNoErr);
    EXPECT_EQ(flag, 2); // the store keeps the 32-bit value as written
    EXPECT_EQ(preferences->GetIntegerPreference("B", "key", &number), kNoErr);
    EXPECT_EQ(number, -5);
    // The variable still holds -5 from the read before, so it is reset to make an untouched value
    // recognisable. Asking for an integer where a boolean is stored must behave like a missing
    // key: success, and the 99 stays.
    number = 99;
    EXPECT_EQ(preferences->GetIntegerPreference("A", "key", &number), kNoErr);
    EXPECT_EQ(number, 99);
    EXPECT_EQ(host.StoredBoolean("A", "key"), 2);
    EXPECT_EQ(host.StoredInteger("B", "key"), -5);
    EXPECT_EQ(host.StoredString("A", "text"), "value");
    EXPECT_EQ(host.StoredString("B", "text"), std::nullopt);
}

TEST(PreferenceStore, StringGetCopiesAtMostTheBufferLessOneAndTerminates)
{
    sim::Host host;
    auto* preferences =
        hosttest::Acquire<AIPreferenceSuite>(host, kAIPreferenceSuite, kAIPreferenceSuiteVersion);
    // With its terminator this text fills a 256-byte buffer exactly, the longest value that comes
    // back whole.
    std::string exact(255, 'x');
    host.StoreString("P", "exact", exact);
    host.StoreString("P", "long", std::string(300, 'y'));
    // One byte larger than the size passed to the suite. The '#' at index 256 is a guard that
    // would be overwritten if the terminator were put after 256 copied characters instead of 255.
    char buffer[257];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    ASSERT_EQ(preferences->GetStringPreference("P", "exact", buffer, 256), kNoErr);
    EXPECT_EQ(std::string(buffer), exact);
    // Refilled so that the second read cannot pass on what the first one left behind.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    ASSERT_EQ(preferences->GetStringPreference("P", "long", buffer, 256), kNoErr);
    EXPECT_EQ(std::string(buffer), std::string(255, 'y'));
    EXPECT_EQ(buffer[256], '#');
    // A size of zero leaves no room even for the terminator, so this is an error and not an empty
    // result.
    EXPECT_EQ(preferences->GetStringPreference("P", "long", buffer, 0), kBadParameterErr);
}

TEST_F(PreferenceFile, ASecondHostOnTheSameFileSeesTheValues)
{
    // Holds the characters a line-based, tab-separated file with backslash escapes could garble,
    // the literal text \x41 that must not come back as "A", and a byte that is not valid UTF-8.
    // The zero is added as a single character because a literal converted to std::string would end
    // there.
    std::string awkward = std::string("tab\there\nnew line\\x41 \r") + '\0' + "\x7F\xC3\xA9\xFF end";
    {
        // The block ends the first host's life before the second is created, so the values can
        // reach the second one just through the file.
        sim::Host first(Options());
        auto* preferences =
            hosttest::Acquire<AIPreferenceSuite>(first, kAIPreferenceSuite, kAIPreferenceSuiteVersion);
        ASSERT_EQ(preferences->PutBooleanPreference("Plug\tin", "Flag", 1), kNoErr);
        // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int
        // before the minus sign is applied.
        ASSERT_EQ(preferences->PutIntegerPreference("Plugin", "Quality", -2147483647 - 1), kNoErr);
        ASSERT_EQ(preferences->PutStringPreference("Plugin", "Folder", "/tmp/a b/\xC3\xA9"), kNoErr);
        first.StoreString("Plugin", "Awkward\\key\n", awkward);
    }
    sim::Host second(Options());
    EXPECT_EQ(second.StoredBoolean("Plug\tin", "Flag"), 1);
    EXPECT_EQ(second.StoredInteger("Plugin", "Quality"), -2147483647 - 1);
    EXPECT_EQ(second.StoredString("Plugin", "Folder"), "/tmp/a b/\xC3\xA9");
    EXPECT_EQ(second.StoredString("Plugin", "Awkward\\key\n"), awkward);
}

TEST_F(PreferenceFile, LinesThatDoNotParseAreSkipped)
{
    // A record has four tab-separated fields: kind letter, prefix, key and value. The bad lines
    // have one fault each: trailing text after a number, an unknown kind, an unknown escape, and
    // five fields. The stream is a temporary, so it is flushed and closed at the end of this
    // statement, before the host reads the file.
    std::ofstream(file) << "KestroHostPreferences 1\n"
                        << "i\tP\tgood\t12\n"
                        << "i\tP\tbadnumber\t12x\n"
                        << "q\tP\tbadkind\t1\n"
                        << "s\tP\tbadescape\t\\q\n"
                        << "s\tP\ttoo\tmany\tfields\n"
                        << "s\tP\tlast\tok\n";
    sim::Host host(Options());
    EXPECT_EQ(host.StoredInteger("P", "good"), 12);
    EXPECT_EQ(host.StoredInteger("P", "badnumber"), std::nullopt);
    EXPECT_EQ(host.StoredBoolean("P", "badkind"), std::nullopt);
    EXPECT_EQ(host.StoredString("P", "badescape"), std::nullopt);
    EXPECT_EQ(host.StoredString("P", "too"), std::nullopt);
    // The good line stands last to show that reading goes on after the bad ones.
    EXPECT_EQ(host.StoredString("P", "last"), "ok");
}

} // namespace
