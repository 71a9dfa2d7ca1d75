// Loading plug-in libraries and the host's message sequences, with the fixture plug-in that
// reports every message as an alert "<caller>/<selector>[/<detail>] kept=<k> load=<l>".
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "HostTestSupport.h"
#include "IllustratorHost/PluginProperties.h"
#include "integration/KestroDocuments.h"

namespace {

// Checks which plug-in libraries sim::Host accepts and which messages it sends them from startup
// to shutdown. Tests load a fixture library by name, drive the host through its calls and compare
// the alerts the fixture raised, read back from the user log through Seen. The two numbers in an
// alert rise with each message; kept carries on when the library is unloaded and reopened, while
// load starts again at 1. Every test that starts a host loads the fixture first and shuts the host
// down at its end.
std::filesystem::path Fixture(const std::string& name)
{
    return std::filesystem::path(KESTRO_HOST_FIXTURES) / (name + ".aip");
}

// Returns the text of every record since the host was created, in log order. Tests interested in a
// later part note the log's size beforehand.
std::vector<std::string> Seen(const sim::Host& host)
{
    std::vector<std::string> texts;
    for (const sim::UserRecord& record : host.UserLog()) {
        texts.push_back(record.text);
    }
    return texts;
}

TEST(PluginLoading, RefusesLibrariesWhosePropertyListIsWrongOrMissing)
{
    for (const char* name : {"NoPropertyList", "WrongKind", "WrongVersion", "NoEntryProperty",
                             "MissingEntrySymbol", "Truncated"}) {
        // A fresh host for each name keeps one refused load from affecting the next.
        sim::Host host;
        std::string why;
        EXPECT_FALSE(host.Load(Fixture(name), &why)) << name;
        EXPECT_FALSE(why.empty()) << name;
        EXPECT_FALSE(host.Loaded()) << name;
        // With no library loaded, a message is answered with an error.
        EXPECT_EQ(host.Send("SP Interface", "Startup"), kCantHappenErr) << name;
    }
    sim::Host host;
    std::string why;
    EXPECT_FALSE(host.Load(Fixture("DoesNotExist"), &why));
    EXPECT_FALSE(host.Load(KESTRO_HOST_FIXTURES, &why)); // a folder, not a library
}

// Bytes this process has read from files so far, as the kernel counts them.
std::uint64_t BytesRead()
{
    // Linux only. The file holds "name: value" lines, and rchar counts bytes returned by read
    // calls even when they come from the page cache; access through a memory mapping is not
    // counted.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    ADD_FAILURE() << "no read count in /proc/self/io";
    // The failure is already recorded, so the test fails whatever the caller makes of this zero.
    return 0;
}

TEST(PluginLoading, ReadsOnlyThePropertyListOfTheLibraryFile)
{
    // A library with megabytes after its sections, as debug information makes them.
    const std::filesystem::path large = std::filesystem::temp_directory_path() /
                                        ("kestro-large-plugin-" + std::to_string(::getpid()) + ".aip");
    // Overwriting replaces a copy left behind by an interrupted run that had the same process id.
    std::filesystem::copy_file(Fixture("Good"), large, std::filesystem::copy_options::overwrite_existing);
    constexpr std::size_t kPadding = 8 << 20;
    {
        // The inner scope closes the stream, so the padding is flushed to the file before it is
        // measured.
        std::ofstream out(large, std::ios::binary | std::ios::app);
        const std::vector<char> zeros(kPadding);
        out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    std::string why;
    // The count covers the whole process, so the difference also includes a little for reading
    // /proc/self/io itself.
    const std::uint64_t before = BytesRead();
    const std::optional<sim::PluginProperties> properties = sim::ReadPluginProperties(large.string(), &why);
    const std::uint64_t read = BytesRead() - before;
    // Removed before the assertions, since a failed ASSERT would return and leave the large file
    // behind.
    std::filesystem::remove(large);

    ASSERT_TRUE(properties) << why;
    EXPECT_EQ(properties->entryPoint, "PluginMain");
    // The limit is 262,144 bytes against 8,388,608 of padding, so reading the whole file would
    // exceed it 32 times over, while small differences in how the list is found do not matter.
    EXPECT_LT(read, std::uint64_t{256} << 10) << "of " << kPadding << " bytes and more";
}

TEST(PluginLoading, RelativeNamesAreFoundInThePlugInsFolder)
{
    sim::HostOptions options;
    options.pluginsFolder = KESTRO_HOST_FIXTURES;
    sim::Host host(options);
    std::string why;
    ASSERT_TRUE(host.Load("Good.aip", &why)) << why;
    EXPECT_TRUE(host.Loaded());
    EXPECT_EQ(host.PluginName(), "FixturePlugin");
    // A host that already has a plug-in refuses another load, even of the same file.
    EXPECT_FALSE(host.Load("Good.aip", &why));
}

TEST(PluginLoading, StartupAndShutdownSendTheirMessagesAndNotifications)
{
    sim::Host host;
    std::string why;
    ASSERT_TRUE(host.Load(Fixture("Good"), &why)) << why;
    EXPECT_EQ(host.Globals(), nullptr);
    ASSERT_EQ(host.Startup(), kNoErr);
    EXPECT_NE(host.Globals(), nullptr);
    ASSERT_EQ(host.SelectMenuItem("FixtureItem"), kNoErr);
    // The unknown item is refused without a message: the list below has a single AI Menu line.
    EXPECT_EQ(host.SelectMenuItem("NoSuchItem"), kBadParameterErr);
    ASSERT_EQ(host.Send("SP Cache", "Plug-in Purge"), kNoErr);
    ASSERT_EQ(host.Shutdown(), kNoErr);
    EXPECT_EQ(host.Globals(), nullptr);
    // Startup and shutdown send two messages each, in mirrored order: the interface message comes
    // first at startup and last at shutdown. Both numbers stay equal because the library is never
    // unloaded in between.
    EXPECT_EQ(Seen(host), (std::vector<std::string>{
                              "SP Interface/Startup kept=1 load=1",
                              "AI Notifier/AI Notify/AI Application Started Notifier kept=2 load=2",
                              "AI Menu/AI Go/FixtureItem kept=3 load=3",
                              "SP Cache/Plug-in Purge kept=4 load=4",
                              "AI Notifier/AI Notify/AI Application Shutdown Notifier kept=5 load=5",
                              "SP Interface/Shutdown kept=6 load=6",
                          }));
    EXPECT_EQ(host.Outstanding(), "");
}

TEST(PluginLoading, EveryMessageArrivesInTheWholeRecordOfItsCaller)
{
    sim::Host host;
    std::string why;
    ASSERT_TRUE(host.Load(Fixture("Good"), &why)) << why;
    ASSERT_EQ(host.Startup(), kNoErr);
    // Startup has already produced two alerts, so the first one compared below is kept=3.
    const std::size_t before = host.UserLog().size();

    // The fixture reads the fields its caller's record has beyond the header.
    EXPECT_EQ(host.Send(kCallerAIMenu, kSelectorAIGoMenuItem), kNoErr);
    EXPECT_EQ(host.Send(kCallerAINotify, kSelectorAINotify), kNoErr);
    // A header alone would be read past its end, so the host does not send it.
    SPMessageData header{};
    EXPECT_EQ(host.Send(kCallerAIMenu, kSelectorAIGoMenuItem, header), kBadParameterErr);
    EXPECT_EQ(host.Send(kCallerAINotify, kSelectorAINotify, header), kBadParameterErr);
    // The purge message needs nothing beyond the header, so the same record is accepted here. The
    // two refused sends never reached the plug-in, as kept goes straight from 4 to 5.
    EXPECT_EQ(host.Send(kSPCacheCaller, kSPPluginPurgeCachesSelector, header), kNoErr);

    const std::vector<std::string> seen = Seen(host);
    EXPECT_EQ(std::vector<std::string>(seen.begin() + static_cast<std::ptrdiff_t>(before), seen.end()),
              (std::vector<std::string>{
                  "AI Menu/AI Go/no item kept=3 load=3",
                  "AI Notifier/AI Notify/no type kept=4 load=4",
                  "SP Cache/Plug-in Purge kept=5 load=5",
              }));
    ASSERT_EQ(host.Shutdown(), kNoErr);
}

TEST(PluginLoading, CallTimesSplitTheMessagesTimeAndChargeNothingOutsideThem)
{
    sim::Host host;
    std::string why;
    ASSERT_TRUE(host.Load(Fixture("Good"), &why)) << why;
    host.MeasureCallTimes();
    host.OpenDocument(kestro::KestroPdf()); // no plug-in code runs: the fixture has not started
    EXPECT_EQ(host.MeasuredCallTimes().plugin.count() + host.MeasuredCallTimes().host.count(), 0);

    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(host.Startup(), kNoErr);
    ASSERT_EQ(host.Shutdown(), kNoErr);
    const auto wall = std::chrono::steady_clock::now() - start;
    const sim::Host::CallTimes times = host.MeasuredCallTimes();
    EXPECT_GT(times.plugin.count(), 0);
    EXPECT_GT(times.host.count(), 0) << "the fixture's suite calls";
    // Time in a suite call counts as the host's and must not stay in the plug-in's share as well.
    // If 3 ms of plug-in code includes 1 ms of suite calls, the split is 2 and 1, not 3 and 1.
    EXPECT_LE(times.plugin + times.host, wall) << "no time is charged twice";
}

TEST(PluginLoading, UnloadClosesAnUnlockedLibraryAndReloadOpensItWithTheKeptGlobals)
{
    sim::Host host;
    std::string why;
    ASSERT_TRUE(host.Load(Fixture("Good"), &why)) << why;
    ASSERT_EQ(host.Startup(), kNoErr);
    void* globals = host.Globals();
    ASSERT_EQ(host.Unload(), kNoErr);
    EXPECT_FALSE(host.Loaded());
    // The host holds on to the same pointer while the library is closed, ready to hand back on
    // reload.
    EXPECT_EQ(host.Globals(), globals);
    ASSERT_EQ(host.Reload(), kNoErr);
    EXPECT_TRUE(host.Loaded());
    ASSERT_EQ(host.Shutdown(), kNoErr);
    std::vector<std::string> seen = Seen(host);
    // Two alerts from startup, one each for unload and reload, and two from shutdown.
    ASSERT_EQ(seen.size(), 6U);
    EXPECT_EQ(seen[2], "SP Access/Unload kept=3 load=3");
    // The code was loaded afresh (its own count starts again); the globals survived.
    EXPECT_EQ(seen[3], "SP Access/Reload kept=4 load=1");
    EXPECT_EQ(host.Outstanding(), "");
}

TEST(PluginLoading, ALockedPlugInStaysInMemoryOverUnload)
{
    sim::Host host;
    // Has to be stored before Startup, which is when the fixture takes its lock.
    host.StoreBoolean("FixturePlugin", "LockOnStartup", 1);
    std::string why;
    ASSERT_TRUE(host.Load(Fixture("Good"), &why)) << why;
    ASSERT_EQ(host.Startup(), kNoErr);
    EXPECT_EQ(host.HeldAccessRefs(), 1);
    ASSERT_EQ(host.Unload(), kNoErr);
    // Unload still succeeds, but the held reference keeps the library open.
    EXPECT_TRUE(host.Loaded());
    ASSERT_EQ(host.Reload(), kNoErr);
    ASSERT_EQ(host.Shutdown(), kNoErr);
    // load=4 where an unlocked plug-in would report load=1: the same copy of the code went on
    // counting.
    EXPECT_EQ(Seen(host)[3], "SP Access/Reload kept=4 load=4");
    EXPECT_EQ(host.HeldAccessRefs(), 0);
}

TEST(PluginLoading, NotifyReachesEveryRegistrationOfTheTypeOnly)
{
    sim::Host host;
    std::string why;
    ASSERT_TRUE(host.Load(Fixture("Good"), &why)) << why;
    ASSERT_EQ(host.Startup(), kNoErr);
    // Taken after Startup, which has itself sent the started notifier once.
    std::size_t before = host.UserLog().size();
    // The fixture is not registered for this type; a notifier without recipients is no error.
    EXPECT_EQ(host.Notify(kAIDocumentOpenedNotifier), kNoErr);
    EXPECT_EQ(host.UserLog().size(), before);
    EXPECT_EQ(host.Notify(kAIApplicationStartedNotifier), kNoErr);
    EXPECT_EQ(host.UserLog().size(), before + 1);
    ASSERT_EQ(host.Shutdown(), kNoErr);
}

} // namespace
