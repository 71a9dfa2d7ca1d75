// The real plug-in library starting in the simulated host: the version gate, the menus it adds,
// the About box, its settings in the host's store across host runs, failed start-ups, and unload
// and reload. Every scenario ends with the host holding nothing of the plug-in's but the access
// reference that keeps it locked for the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AIShellSuites.h"
#include "IllustratorHost/Host.h"
#include "LibraryAddressRanges.h"
#include "PluginSuites.h"
#include "SuitePositions.h"
#include "WindowsStandIn/LibraryAccounting.h"

namespace {

// A Session loads the library into its own simulated host, and the test then walks it through
// Startup, Shutdown, Unload and Reload while reading back what the host recorded: menu items,
// notifiers, alerts, stored settings, live suites and access references. Stored settings and
// foreign menu groups go in before Startup, because the plug-in looks for them there. A fault is
// armed just before the step it is meant to hit. The host lives and dies with its Session, so two
// runs share settings only through a preferences file named in the options.
constexpr char kPrefix[] = "IllustratorKestroPlugin";
constexpr char kMatchKey[] = "ResizeArtboardMatchStringIllustratorKestroPreference";
constexpr char kNeverPromptKey[] = "NeverPromptIllustratorKestroPreference";
constexpr char kWorkingDirKey[] = "LiveLinkWorkingDirStringIllustratorKestroPreference";
constexpr char kQualityKey[] = "LiveLinkGraphicQualityIllustratorKestroPreference";

// In the order the menu shows them. The menu tests compare entry i with item 2 + i and with their
// own list of texts, so a reordered or added key needs the same change there.
const std::vector<std::string> kItemKeys = {
    "IllustratorKestroPreferencesObject", "IllustratorKestroStructuralDesignObject",
    "IllustratorKestroLiveLinkObject", "IllustratorKestroAboutObject"};

class Session {
public:
    // Loading does not start the plug-in, which leaves room to store settings or arm a fault
    // before Startup. A failed load is reported with EXPECT because ASSERT returns from the
    // function and cannot be used in a constructor.
    explicit Session(sim::HostOptions options = {}) : host(std::move(options))
    {
        std::string why;
        loaded = host.Load(KESTRO_PLUGIN_PATH, &why);
        EXPECT_TRUE(loaded) << why;
    }

    // Keeps the host's order, which the tests that index the result rely on. Only items owned by
    // "host" are dropped, so an item of another plug-in would stay in the list.
    std::vector<sim::Host::MenuItem> PluginItems() const
    {
        std::vector<sim::Host::MenuItem> items = host.MenuItems();
        std::erase_if(items, [](const sim::Host::MenuItem& item) { return item.owner == "host"; });
        return items;
    }

    // Gives the first item with this key, whoever owns it, as a copy, since the list it is found
    // in is gone when the function returns.
    std::optional<sim::Host::MenuItem> Item(const std::string& key) const
    {
        for (const sim::Host::MenuItem& item : host.MenuItems()) {
            if (item.key == key) {
                return item;
            }
        }
        return std::nullopt;
    }

    // Covers the host's whole life, so a count taken late in a test includes what start-up showed.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const sim::UserRecord& record : host.UserLog()) {
            texts.push_back(record.text);
        }
        return texts;
    }

    // What the host still holds besides the lock the plug-in keeps for the process.
    std::string Outstanding() const { return host.Outstanding(); }

    sim::Host host;
    bool loaded = false;
};

sim::HostOptions WithVersion(ai_int32 version)
{
    sim::HostOptions options;
    options.majorVersion = version;
    return options;
}

sim::HostOptions WithLocale(std::string locale)
{
    sim::HostOptions options;
    options.locale = std::move(locale);
    return options;
}

// A major version of the host and whether the plug-in is expected to work in it.
struct GateCase {
    ai_int32 version;
    bool runs;
};

class VersionGate : public testing::TestWithParam<GateCase> {};

TEST_P(VersionGate, RunsInsideTwentyTwoToNinetyNineAndOtherwiseAlertsOnceAndStaysInert)
{
    Session session(WithVersion(GetParam().version));
    // "Die" differs from the default "Cut", so a shutdown that wrote the default over the stored
    // text would show in the check at the end.
    session.host.StoreString(kPrefix, kMatchKey, "Die");

    // An unsupported version is no start-up error: the plug-in answers zero and keeps its globals,
    // and only the alert, the menus and the notifiers tell the two outcomes apart.
    ASSERT_EQ(session.host.Startup(), kNoErr);
    EXPECT_NE(session.host.Globals(), nullptr);
    if (GetParam().runs) {
        EXPECT_TRUE(session.Alerts().empty());
        // Two submenus, the maker's and the product's, and the four commands.
        EXPECT_EQ(session.PluginItems().size(), 6U);
        // Two notifiers of the framework's and six of the plug-in's own.
        EXPECT_EQ(session.host.Notifiers().size(), 8U);
    } else {
        EXPECT_EQ(
            session.Alerts(),
            std::vector<std::string>{"This version of Adobe\u00ae Illustrator\u00ae is incompatible with the "
                                     "installed version of Brund Software Kestro Plug-in."});
        EXPECT_TRUE(session.PluginItems().empty());
        EXPECT_EQ(session.host.Notifiers().size(), 2U) << "only the framework's own";
        EXPECT_EQ(session.host.Live(sim::HostObject::Suite), static_cast<int>(kPluginSuites.size()))
            << "an inert plug-in keeps its suites";
    }

    EXPECT_EQ(session.host.Shutdown(), kNoErr);
    EXPECT_EQ(session.host.Globals(), nullptr);
    EXPECT_EQ(session.Outstanding(), "");
    // A running plug-in locked itself twice and gives back one; an inert one took only the framework's.
    EXPECT_EQ(session.host.HeldAccessRefs(), GetParam().runs ? 1 : 0);
    EXPECT_EQ(session.host.StoredString(kPrefix, kMatchKey), "Die") << "the stored setting survives";
    // The test never stores this key, so finding a value there proves that the plug-in wrote it.
    EXPECT_EQ(session.host.StoredBoolean(kPrefix, kNeverPromptKey).has_value(), GetParam().runs)
        << "only a running plug-in writes its settings back";
}

// Both ends of the accepted range, 22 and 99, and the nearest version outside each, 21 and 100.
INSTANTIATE_TEST_SUITE_P(Versions, VersionGate,
                         testing::Values(GateCase{21, false}, GateCase{22, true}, GateCase{99, true},
                                         GateCase{100, false}),
                         [](const testing::TestParamInfo<GateCase>& param) {
                             return "version" + std::to_string(param.param.version);
                         });

TEST(Menus, TheProductSubmenuUnderTheMakersHoldsTheFourItemsInOrder)
{
    Session session;
    ASSERT_EQ(session.host.Startup(), kNoErr);

    const std::vector<sim::Host::MenuItem> items = session.PluginItems();
    ASSERT_EQ(items.size(), 6U);
    // The submenus form a chain: an item's subGroup names the group it opens, and the next level's
    // items carry that name as their group. It runs from "Tool Palettes" through the maker's group
    // to "Kestro CAD", which holds the commands.
    EXPECT_EQ(items[0].key, "Brund Software");
    EXPECT_EQ(items[0].group, "Tool Palettes");
    EXPECT_EQ(items[0].subGroup, "Brund Software");
    EXPECT_EQ(items[1].key, "Kestro CAD");
    EXPECT_EQ(items[1].group, "Brund Software");
    EXPECT_EQ(items[1].subGroup, "Kestro CAD");
    const std::vector<std::string> texts = {"Preferences", "Kestro Structural Design", "Live Link", "About"};
    for (std::size_t i = 0; i < kItemKeys.size(); ++i) {
        EXPECT_EQ(items[2 + i].key, kItemKeys[i]);
        EXPECT_EQ(items[2 + i].group, "Kestro CAD");
        EXPECT_EQ(items[2 + i].text, texts[i]);
        EXPECT_FALSE(items[2 + i].checked);
    }

    EXPECT_EQ(session.host.Shutdown(), kNoErr);
    EXPECT_EQ(session.Outstanding(), "");
}

TEST(Menus, InAGermanHostTheItemsAreGermanAndTheSubmenuKeysStayTheSame)
{
    Session session(WithLocale("de_DE"));
    ASSERT_EQ(session.host.Startup(), kNoErr);

    const std::vector<sim::Host::MenuItem> items = session.PluginItems();
    ASSERT_EQ(items.size(), 6U);
    // Keys are identifiers, not texts: the German About test selects its item by the same key as
    // the English one, so a translated key would break such lookups.
    EXPECT_EQ(items[0].key, "Brund Software");
    EXPECT_EQ(items[1].key, "Kestro CAD");
    const std::vector<std::string> texts = {"Voreinstellungen", "Kestro Strukturdesign", "Live-Link",
                                            "\u00dcber"};
    for (std::size_t i = 0; i < kItemKeys.size(); ++i) {
        EXPECT_EQ(items[2 + i].key, kItemKeys[i]);
        EXPECT_EQ(items[2 + i].text, texts[i]);
    }

    EXPECT_EQ(session.host.Shutdown(), kNoErr);
    EXPECT_EQ(session.Outstanding(), "");
}

TEST(Menus, AMakerGroupThatAnotherPluginMadeIsReused)
{
    Session session;
    // Must come before Startup, which is when the plug-in adds its menus and can find the group
    // already there.
    session.host.AddForeignMenuGroup("Tool Palettes", "Brund Software");
    ASSERT_EQ(session.host.Startup(), kNoErr);

    const std::vector<std::string> groups = session.host.MenuGroups();
    EXPECT_EQ(std::count(groups.begin(), groups.end(), "Brund Software"), 1);
    const std::vector<sim::Host::MenuItem> items = session.PluginItems();
    ASSERT_FALSE(items.empty());
    // The owner is compared too, because PluginItems would also return a maker item belonging to
    // the other plug-in.
    const auto ours = std::count_if(items.begin(), items.end(), [](const sim::Host::MenuItem& item) {
        return item.key == "Brund Software" && item.owner == "IllustratorKestroPlugin";
    });
    EXPECT_EQ(ours, 0) << "no second maker submenu";
    const std::optional<sim::Host::MenuItem> product = session.Item("Kestro CAD");
    ASSERT_TRUE(product.has_value());
    // The product submenu hangs in the foreign group just as it would in the plug-in's own.
    EXPECT_EQ(product->group, "Brund Software");

    EXPECT_EQ(session.host.Shutdown(), kNoErr);
    EXPECT_EQ(session.Outstanding(), "");
}

TEST(AboutBox, ShowsTheTitleAnEmptyLineAndTheVersionedCredits)
{
    Session session;
    ASSERT_EQ(session.host.Startup(), kNoErr);
    // Counted after Startup, which acquires suites itself, so the difference below belongs to the
    // menu command alone.
    const int users = session.host.CallCount(sim::kBasicSuiteName, PositionOf(&SPBasicSuite::AcquireSuite));

    EXPECT_EQ(session.host.SelectMenuItem("IllustratorKestroAboutObject"), kNoErr);

    ASSERT_EQ(session.Alerts().size(), 1U);
    const std::string text = session.Alerts()[0];
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(text.rfind("About Kestro Plug-in for Adobe\u00ae Illustrator\u00ae\n\nVersion 2.1.3.0\n\n", 0),
              0U)
        << text;
    EXPECT_NE(text.find("www.brundsoftware.com"), std::string::npos);
    // A leftover placeholder would mean the version was not filled in.
    EXPECT_EQ(text.find("%1"), std::string::npos);
    EXPECT_EQ(session.host.CallCount(sim::kBasicSuiteName, PositionOf(&SPBasicSuite::AcquireSuite)),
              users + 1)
        << "the box takes its own user suite";
    EXPECT_EQ(session.host.Live(sim::HostObject::Suite), static_cast<int>(kPluginSuites.size()))
        << "and gives it back";
    // The strings made for the box have been given back as well.
    EXPECT_EQ(session.host.Live(sim::HostObject::UnicodeString), 0);

    EXPECT_EQ(session.host.Shutdown(), kNoErr);
    EXPECT_EQ(session.Outstanding(), "");
}

TEST(AboutBox, InAGermanHostShowsItsLettersAsWritten)
{
    Session session(WithLocale("de_DE"));
    ASSERT_EQ(session.host.Startup(), kNoErr);

    EXPECT_EQ(session.host.SelectMenuItem("IllustratorKestroAboutObject"), kNoErr);

    ASSERT_EQ(session.Alerts().size(), 1U);
    const std::string text = session.Alerts()[0];
    // The first character is already an umlaut, so a text whose UTF-8 was encoded a second time
    // would fail at once.
    EXPECT_EQ(text.rfind(
                  "\u00dcber Kestro Plugin f\u00fcr Adobe\u00ae Illustrator\u00ae\n\nVersion 2.1.3.0\n\n", 0),
              0U)
        << text;
    EXPECT_EQ(session.host.Shutdown(), kNoErr);
    EXPECT_EQ(session.Outstanding(), "");
}

TEST(AboutBox, WithoutAUserSuiteShowsNothingAndStillAnswersZero)
{
    Session session;
    ASSERT_EQ(session.host.Startup(), kNoErr);
    // Refused only after Startup, so the start itself is undisturbed and the refusal meets the
    // About box, which asks for the suite when it is selected.
    session.host.RefuseSuite("AI User Suite");

    EXPECT_EQ(session.host.SelectMenuItem("IllustratorKestroAboutObject"), kNoErr);
    EXPECT_TRUE(session.Alerts().empty());

    EXPECT_EQ(session.host.Shutdown(), kNoErr);
    EXPECT_EQ(session.Outstanding(), "");
}

// One host call to refuse during start-up and what the host should still hold afterwards. The
// story becomes the test's name, so it must be unique and made of letters, digits or underscores.
struct StartupFault {
    const char* story;
    const char* suite;
    // Which function of the suite fails, as PositionOf gives it for the member.
    int position;
    // Which call to that function fails, counted from 1: with 3, the first two succeed.
    int nth;
    size_t notifiers; // registrations in the host afterwards
    size_t items;     // menu items of the plug-in's in the host afterwards
};

class FailedStartup : public testing::TestWithParam<StartupFault> {};

TEST_P(FailedStartup, EndsWithTheHostsCodeAndGivesBackTheSuitesAndTheLock)
{
    // A code chosen by the test, so getting it back from Startup shows that the host's own error
    // is passed on and not replaced by a general one.
    const ASErr refused = MakeFourCharCode("NOPE");
    Session session;
    session.host.FailCall(GetParam().suite, GetParam().position, GetParam().nth, refused);

    EXPECT_EQ(session.host.Startup(), refused);

    EXPECT_EQ(session.host.Globals(), nullptr);
    // What was registered before the fault stays in the host: a failed start gives back suites and
    // the lock but does not undo menu items or notifiers.
    EXPECT_EQ(session.host.Notifiers().size(), GetParam().notifiers);
    EXPECT_EQ(session.PluginItems().size(), GetParam().items);
    EXPECT_EQ(session.Outstanding(), "");
    EXPECT_EQ(session.host.HeldAccessRefs(), 0);
    EXPECT_TRUE(session.Alerts().empty());
    // With its globals gone the plug-in must still answer later messages, including the shutdown,
    // without an error.
    EXPECT_EQ(session.host.Send("AI Menu", "AI Go"), kNoErr);
    EXPECT_EQ(session.host.Shutdown(), kNoErr);
}

// The numbers follow the order of start-up: two framework notifiers, the menus, the six other
// notifiers, then the settings. Refusing the third AddMenuItem leaves the two submenu items and
// two notifiers. Refusing the first AddMenuGroupAsSubMenu comes after the maker's item was added,
// so one item stays. Refusing the fifth AddNotifier leaves four notifiers and all six items, and a
// refused preference read finds everything registered, eight and six.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedStartup,
    testing::Values(StartupFault{"menuItemRefused", kAIMenuSuite, PositionOf(&AIMenuSuite::AddMenuItem), 3, 2,
                                 2},
                    StartupFault{"submenuRefused", kAIMenuSuite,
                                 PositionOf(&AIMenuSuite::AddMenuGroupAsSubMenu), 1, 2, 1},
                    StartupFault{"documentOpenedNotifierRefused", kAINotifierSuite,
                                 PositionOf(&AINotifierSuite::AddNotifier), 3, 2, 6},
                    StartupFault{"documentChangedNotifierRefused", kAINotifierSuite,
                                 PositionOf(&AINotifierSuite::AddNotifier), 5, 4, 6},
                    StartupFault{"savedNotifierRefused", kAINotifierSuite,
                                 PositionOf(&AINotifierSuite::AddNotifier), 8, 7, 6},
                    StartupFault{"firstPreferenceReadRefused", kAIPreferenceSuite,
                                 PositionOf(&AIPreferenceSuite::GetBooleanPreference), 1, 8, 6}),
    [](const testing::TestParamInfo<StartupFault>& param) { return param.param.story; });

TEST(FailedStartup, AMenuCallThatFailsSkipsTheLaterCallsButStillMakesTheirTexts)
{
    // Each call uses a fresh host, so the counts start from zero and can be compared. EXPECT is
    // used because ASSERT cannot return from a function that yields a value.
    const auto stringsMade = [](const char* suite, int position, int nth) {
        Session session;
        session.host.FailCall(suite, position, nth, MakeFourCharCode("NOPE"));
        EXPECT_NE(session.host.Startup(), kNoErr);
        return session.host.CallCount(kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Initialize));
    };
    // The third notifier is the first one after the menus, so stopping there counts the strings of
    // a start whose menu calls all succeeded.
    const int allMenus = stringsMade(kAINotifierSuite, PositionOf(&AINotifierSuite::AddNotifier), 3);
    EXPECT_EQ(stringsMade(kAIMenuSuite, PositionOf(&AIMenuSuite::AddMenuItem), 1), allMenus)
        << "the maker's submenu refused";
    // Calls one to three are the maker's submenu, the product's submenu and Preferences, which
    // makes the fourth Structural Design.
    EXPECT_EQ(stringsMade(kAIMenuSuite, PositionOf(&AIMenuSuite::AddMenuItem), 4), allMenus)
        << "the Structural Design item refused";
}

TEST(FailedStartup, ARefusedNotifierLeavesTheLaterOnesUnregistered)
{
    Session session;
    // The framework's two and the opened and closed notifiers are calls one to four, so the fifth
    // is the first to be refused and nothing after it may appear in the list.
    session.host.FailCall(kAINotifierSuite, PositionOf(&AINotifierSuite::AddNotifier), 5,
                          MakeFourCharCode("NOPE"));

    EXPECT_NE(session.host.Startup(), kNoErr);

    std::vector<std::string> types;
    for (const sim::Host::Notifier& notifier : session.host.Notifiers()) {
        types.push_back(notifier.type);
    }
    EXPECT_EQ(types,
              (std::vector<std::string>{"AI Application Started Notifier", "AI Application Shutdown Notifier",
                                        "AI Document Opened Notifier", "AI Document Closed Notifier"}));
    EXPECT_EQ(
        session.host.CallCount(kAIPreferenceSuite, PositionOf(&AIPreferenceSuite::GetBooleanPreference)), 0)
        << "the settings are never read";
}

TEST(Settings, AreKeptInTheHostsStoreFromOneHostRunToTheNext)
{
    // The process number keeps test processes running at the same time from sharing one file.
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / ("kestro-prefs-" + std::to_string(::getpid()));
    // A file left under the same process number would bring in old settings, and the match text
    // would no longer be unset for the first run.
    std::filesystem::remove(file);
    sim::HostOptions options;
    options.preferencesFile = file;
    {
        // The braces end the first host before the second one opens the same file.
        Session first(options);
        // Stored before Startup so that the plug-in reads 3 and writes it back at shutdown.
        first.host.StoreInteger(kPrefix, kQualityKey, 3);
        ASSERT_EQ(first.host.Startup(), kNoErr);
        ASSERT_EQ(first.host.Shutdown(), kNoErr);
        EXPECT_EQ(first.host.StoredString(kPrefix, kMatchKey), "Cut") << "an unset match text reads as Cut";
    }
    {
        Session second(options);
        // Read before the second Startup, so these values can only have come from the file and not
        // from the plug-in running again.
        EXPECT_EQ(second.host.StoredInteger(kPrefix, kQualityKey), 3);
        EXPECT_EQ(second.host.StoredString(kPrefix, kMatchKey), "Cut");
        // The result is optional: an absent value would not equal 0, so this also proves that the
        // setting was written.
        EXPECT_EQ(second.host.StoredBoolean(kPrefix, kNeverPromptKey), 0);
        ASSERT_EQ(second.host.Startup(), kNoErr);
        ASSERT_EQ(second.host.Shutdown(), kNoErr);
        EXPECT_EQ(second.Outstanding(), "");
    }
    std::filesystem::remove(file);
}

TEST(Settings, LongStoredTextsTheUserNeverTouchedSurviveAStartAndAShutDownWhole)
{
    // A working folder deep in a tree, in letters of more than one byte, and a long match text.
    std::string folder = "/srv/Kunden";
    // Each turn adds 23 bytes to the first 11, so the loop stops after 130 turns at 3001 bytes.
    // The two- and three-byte letters would also show a cut through the middle of a character.
    while (folder.size() < 3000) {
        folder += "/K\u00e4stro Verpackung \u20ac";
    }
    // One character more than a 256-byte buffer can hold beside its terminating zero, so a read
    // through such a buffer would come back shortened.
    const std::string match(256, 'c');
    Session session;
    session.host.StoreString(kPrefix, kWorkingDirKey, folder);
    session.host.StoreString(kPrefix, kMatchKey, match);

    ASSERT_EQ(session.host.Startup(), kNoErr);
    ASSERT_EQ(session.host.Shutdown(), kNoErr);

    EXPECT_EQ(session.host.StoredString(kPrefix, kWorkingDirKey), folder);
    EXPECT_EQ(session.host.StoredString(kPrefix, kMatchKey), match);
    EXPECT_EQ(session.Outstanding(), "");
}

TEST(Settings, AFailedWriteAtShutDownIsReturnedAndSkipsTheUnlockAndTheRelease)
{
    const ASErr refused = MakeFourCharCode("NOPE");
    Session session;
    ASSERT_EQ(session.host.Startup(), kNoErr);
    // Armed after Startup so that it meets the write that Shutdown makes.
    session.host.FailCall(kAIPreferenceSuite, PositionOf(&AIPreferenceSuite::PutStringPreference), 1,
                          refused);

    EXPECT_EQ(session.host.Shutdown(), refused);
    // The plug-in's object is deleted even though the shutdown reports an error.
    EXPECT_EQ(session.host.Globals(), nullptr);
    EXPECT_EQ(session.host.HeldAccessRefs(), 1);
    EXPECT_EQ(session.Outstanding(), "") << "deleting the object still gives the suites back";
}

TEST(Reload, AnInertPluginUnloadedAndShutDownGivesBackWhatItStillCan)
{
    Session session(WithVersion(21));
    ASSERT_EQ(session.host.Startup(), kNoErr);
    // No Reload follows, so the shutdown below reaches a plug-in that was unloaded and never
    // brought back.
    ASSERT_EQ(session.host.Unload(), kNoErr);

    EXPECT_EQ(session.host.Shutdown(), kNoErr);
    EXPECT_EQ(session.host.Globals(), nullptr);
    EXPECT_EQ(session.Outstanding(), "");
}

TEST(Reload, AnInertPluginWhoseCodeCameBackElsewhereStaysInert)
{
    Session session(WithVersion(21));
    // Refusing the lock lets Unload really unmap the code. The start still succeeds, so a refused
    // lock is not treated as a start-up error.
    session.host.FailCall(kSPAccessSuite, PositionOf(&SPAccessSuite::AcquirePlugin), 1,
                          MakeFourCharCode("LOCK"));
    ASSERT_EQ(session.host.Startup(), kNoErr);
    // Taken while the plug-in is loaded, to be compared with the count once it is loaded again.
    const int libraries = winsim::LiveLibraryHandles();
    // The addresses have to be recorded while the library is still mapped.
    kestro::LibraryAddressRanges oldCode(KESTRO_PLUGIN_PATH);
    ASSERT_EQ(session.host.Unload(), kNoErr);
    ASSERT_FALSE(kestro::IsLibraryLoaded(KESTRO_PLUGIN_PATH));
    // Filling the old addresses forces the reload to another place, so a pointer kept into the old
    // code cannot work by luck. This has to happen between the unload and the reload.
    ASSERT_TRUE(oldCode.Occupy());

    ASSERT_EQ(session.host.Reload(), kNoErr);

    EXPECT_TRUE(session.PluginItems().empty());
    EXPECT_EQ(winsim::LiveLibraryHandles(), libraries) << "no panel controller loaded the bridge";
    EXPECT_EQ(session.Alerts().size(), 1U) << "the start-up's alert only";
    EXPECT_EQ(session.host.Shutdown(), kNoErr);
    EXPECT_EQ(session.Outstanding(), "");
}

TEST(Reload, KeepsTheMenusNotifiersAndSettingsAndAnswersAgain)
{
    Session session;
    session.host.StoreInteger(kPrefix, kQualityKey, 2);
    ASSERT_EQ(session.host.Startup(), kNoErr);
    const std::vector<sim::Host::MenuItem> menus = session.PluginItems();

    ASSERT_EQ(session.host.Unload(), kNoErr);
    // Unloading gives back every suite, while the menu items and notifiers stay registered with
    // the host.
    EXPECT_EQ(session.host.Live(sim::HostObject::Suite), 0);
    EXPECT_EQ(session.host.SelectMenuItem("IllustratorKestroAboutObject"), kNoErr);
    EXPECT_TRUE(session.Alerts().empty()) << "an unloaded plug-in answers nothing";

    ASSERT_EQ(session.host.Reload(), kNoErr);
    EXPECT_EQ(session.host.Live(sim::HostObject::Suite), static_cast<int>(kPluginSuites.size()));
    EXPECT_EQ(session.PluginItems().size(), menus.size());
    // Still eight: the reload carries on with the existing registrations and does not add them a
    // second time.
    EXPECT_EQ(session.host.Notifiers().size(), 8U);
    EXPECT_EQ(session.host.SelectMenuItem("IllustratorKestroAboutObject"), kNoErr);
    EXPECT_EQ(session.Alerts().size(), 1U);

    // Changed behind the plug-in's back: it read 2 at start-up, the store now says 0, and the
    // shutdown writes 2 again. Had the reload read the store afresh at shutdown, 0 would remain.
    session.host.StoreInteger(kPrefix, kQualityKey, 0);
    ASSERT_EQ(session.host.Shutdown(), kNoErr);
    EXPECT_EQ(session.host.StoredInteger(kPrefix, kQualityKey), 2)
        << "the reloaded object kept the settings it read";
    EXPECT_EQ(session.Outstanding(), "");
}

} // namespace
