// What the user sees: formatted numbers in the user's locale, alerts, questions and folder
// dialogs answered from the test's script.
#include <gtest/gtest.h>

#include "HostTestSupport.h"

namespace {

using hosttest::HostString;

// Acquires the three suites the tests below need and does not release them, so these tests check
// the live count of single object kinds and not an empty report.
struct Suites {
    explicit Suites(sim::Host& host)
        : user(hosttest::Acquire<AIUserSuite>(host, kAIUserSuite, kAIUserSuiteVersion)),
          strings(hosttest::Acquire<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite,
                                                          kAIUnicodeStringSuiteVersion)),
          paths(hosttest::Acquire<AIFilePathSuite>(host, kAIFilePathSuite, kAIFilePathSuiteVersion))
    {
    }
    AIUserSuite* user;
    AIUnicodeStringSuite* strings;
    AIFilePathSuite* paths;
};

// Builds a host for each call because the locale is passed in when the host is constructed. The
// HostString is declared after the host and is therefore destroyed first, while there is still a
// host to take the string back.
std::string Formatted(const std::string& locale, AIReal value, ai_int32 precision)
{
    sim::HostOptions options;
    options.locale = locale;
    sim::Host host(options);
    Suites suites(host);
    AIUnicodeStringHandle handle = nullptr;
    EXPECT_EQ(suites.user->GetFormattedNumber(value, precision, &handle), kNoErr);
    HostString text(suites.strings, handle);
    return text.Utf8();
}

TEST(UserSuite, FormatsFixedPointWithTheLocalesDecimalSeparator)
{
    struct Case {
        const char* locale;
        AIReal value;
        ai_int32 precision;
        const char* expected;
    };
    // Besides the separators, the cases fix four rules: thousands are not grouped (1234567.89),
    // the value is rounded and may carry over (99.999 gives 100,00), precision 0 drops the
    // separator (2), and the region counts as well as the language, since de_DE takes a comma and
    // de_CH a point.
    for (Case c :
         {Case{"en_US", 12.5, 2, "12.50"}, Case{"en_GB", 1234567.891, 2, "1234567.89"},
          Case{"de_DE", 12.5, 2, "12,50"}, Case{"fr_FR", -3.0, 2, "-3,00"}, Case{"es_ES", 0.125, 1, "0,1"},
          Case{"pt_BR", 2.0, 0, "2"}, Case{"ru_RU", 99.999, 2, "100,00"}, Case{"de_CH", 12.5, 2, "12.50"},
          Case{"ja_JP", 7.25, 3, "7.250"}}) {
        EXPECT_EQ(Formatted(c.locale, c.value, c.precision), c.expected) << c.locale << " " << c.value;
    }
}

TEST(UserSuite, AlertsAndQuestionsAreRecordedAsUtf8AndAnsweredFromTheScript)
{
    sim::Host host;
    Suites suites(host);
    // In the code page the accented letter is the single byte E9. The log must hold it as the two
    // bytes C3 A9, whatever encoding the text was made from.
    HostString message(suites.strings, "Caf\xE9", kAIPlatformCharacterEncoding);
    HostString question(suites.strings, "Process?");
    suites.user->MessageAlert(message.get());
    suites.user->ErrorAlert(message.get());
    // One answer is queued for two questions. The first takes it, and the second falls back to 0
    // but is still logged.
    host.AnswerQuestions({1});
    EXPECT_EQ(suites.user->YesNoAlert(question.get()), 1);
    EXPECT_EQ(suites.user->YesNoAlert(question.get()), 0); // unscripted

    using Kind = sim::UserRecord::Kind;
    const auto& log = host.UserLog();
    // A fatal check, because the lines below index into the log.
    ASSERT_EQ(log.size(), 4U);
    EXPECT_EQ(log[0].kind, Kind::MessageAlert);
    EXPECT_EQ(log[0].text, "Caf\xC3\xA9");
    EXPECT_EQ(log[1].kind, Kind::ErrorAlert);
    EXPECT_EQ(log[2].kind, Kind::Question);
    EXPECT_EQ(log[3].text, "Process?");
}

TEST(UserSuite, DirectoryDialogAnswersAFolderOrCancels)
{
    sim::Host host;
    Suites suites(host);
    HostString title(suites.strings, "Working Directory:");
    // Answers are used up in order: a path picks that folder, and nullopt plays a user who
    // cancels. Once the list is empty, further dialogs count as cancelled too.
    host.AnswerDirectoryDialogs({std::filesystem::path("/tmp/exports"), std::nullopt});

    AIFilePathHandle folder = nullptr;
    ASSERT_EQ(suites.user->GetDirectoryDialog(title.get(), &folder), kNoErr);
    AIUnicodeStringHandle full = nullptr;
    ASSERT_EQ(suites.paths->GetFullPath(folder, false, &full), kNoErr);
    // The temporary HostString takes over the string from GetFullPath and lives until the end of
    // this statement, so the string is given back at once.
    EXPECT_EQ(HostString(suites.strings, full).Utf8(), "/tmp/exports");
    // The path handle belongs to the caller after a successful dialog and must be disposed of; the
    // live count further down relies on it.
    EXPECT_EQ(suites.paths->DisposeFilePath(folder), kNoErr);

    // Clears the disposed handle, so that the null check after the two cancelled dialogs shows
    // that neither of them wrote a handle.
    folder = nullptr;
    EXPECT_EQ(suites.user->GetDirectoryDialog(title.get(), &folder), kCanceledErr);
    EXPECT_EQ(suites.user->GetDirectoryDialog(title.get(), &folder), kCanceledErr); // unscripted
    EXPECT_EQ(folder, nullptr);
    EXPECT_EQ(host.Live(sim::HostObject::FilePath), 0);
    // Cancelled dialogs are logged like answered ones, which makes three entries.
    ASSERT_EQ(host.UserLog().size(), 3U);
    EXPECT_EQ(host.UserLog()[2].kind, sim::UserRecord::Kind::DirectoryDialog);
    EXPECT_EQ(host.UserLog()[2].text, "Working Directory:");
}

TEST(UserSuite, DirectoryDialogAnswersInAStartingPathItIsGiven)
{
    sim::Host host;
    Suites suites(host);
    HostString title(suites.strings, "Choose");
    HostString empty(suites.strings, "");
    AIFilePathHandle folder = nullptr;
    ASSERT_EQ(suites.paths->NewFilePathFromString(empty.get(), false, 0, &folder), kNoErr);
    host.AnswerDirectoryDialogs({std::filesystem::path("/srv/cad")});
    // Keeps the handle as it was before the call, since the dialog receives the address of folder
    // and could replace it.
    AIFilePathHandle start = folder;
    ASSERT_EQ(suites.user->GetDirectoryDialog(title.get(), &folder), kNoErr);
    EXPECT_EQ(folder, start);
    // One live path shows that the dialog reused the object it was given and made no second one,
    // so a single dispose is enough. With a null handle, as in the test before, the caller
    // receives a new path instead.
    EXPECT_EQ(host.Live(sim::HostObject::FilePath), 1);
    EXPECT_EQ(suites.paths->DisposeFilePath(folder), kNoErr);
}

} // namespace
