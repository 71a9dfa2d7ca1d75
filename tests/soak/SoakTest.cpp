// The real plug-in library over many lives in the simulated host: loaded, started, shut down and
// closed again and again, and unloaded with its code really unmapped and reloaded elsewhere while
// it runs. Each run ends with the host holding nothing of the plug-in's, the heap no larger than a
// stated bound above where it stood after a few warm-up lives, and the process on one thread.
#include <gtest/gtest.h>

#include <malloc.h>

#include <filesystem>
#include <string>

#include "AIShellSuites.h"
#include "IllustratorHost/Host.h"
#include "PlugPlugSim/Bridge.h"
#include "SuitePositions.h"
#include "WindowsStandIn/LibraryAccounting.h"
#include "integration/KestroDocuments.h"
#include "integration/LibraryAddressRanges.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtime's own count; its allocator replaces the one mallinfo2 describes. GCC ships
// no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#if defined(__SANITIZE_ADDRESS__)
// ASan's interceptor of __cxa_atexit adds an exit handler of its own for every static object a load
// registers, one that no unload removes, so the C library's list of exit handlers grows with every
// load whatever the plug-in does. There LeakSanitizer checks the heap at exit instead.
constexpr bool kHeapBounded = false;
#else
constexpr bool kHeapBounded = true;
#endif

namespace {

constexpr char kSetupComplete[] = "AI CSXS PlugPlug Setup Complete";
constexpr char kStructuralDesignItem[] = "IllustratorKestroStructuralDesignObject";
constexpr char kStructuralDesignId[] = "com.brundsoftware.illustratorkestroui.structuraldesign";
constexpr char kStructuralDesignReady[] = "com.adobe.csxs.events.illustratorkestroui.StructuralDesignReady";
constexpr char kUpdateStructuralDesign[] = "com.adobe.csxs.events.illustratorkestroui.UpdateStructuralDesign";

// Lives before the heap is first measured: the process's own one-time allocations (the loader's,
// the test framework's) are made by then.
constexpr int kWarmUpLives = 5;
// What the heap may have grown by over all the measured lives: far less than one leaked design
// record, dictionary or controller per life would make it grow.
constexpr long kHeapGrowthBound = 64 * 1024;

// Bytes the program holds on the heap now.
long HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>(heap.uordblks + heap.hblkhd);
#endif
}

int Threads()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

sim::HostOptions WithBridge()
{
    sim::HostOptions options;
    options.applicationFolder = KESTRO_APPLICATION_FOLDER;
    return options;
}

class Soak : public testing::Test {
protected:
    void SetUp() override
    {
        libraryHandles = winsim::LiveLibraryHandles();
        threads = Threads();
    }

    // After the lives: nothing held by the library loader or the bridge, and no thread left.
    void ExpectNothingLeft()
    {
        EXPECT_EQ(winsim::LiveLibraryHandles(), libraryHandles);
        EXPECT_EQ(winsim::ForeignLibraryFrees(), 0);
        EXPECT_EQ(bridge.ListenerCount(), 0);
        EXPECT_EQ(Threads(), threads);
    }

    // The test's hold on the host's bridge, so its books outlive every life of the plug-in.
    plugplugsim::Bridge bridge{KESTRO_APPLICATION_FOLDER};
    int libraryHandles = 0;
    int threads = 0;
};

TEST_F(Soak, ThePluginIsLoadedStartedShutDownAndClosedOverAndOver)
{
    ASSERT_EQ(threads, 1) << "the test's own thread only";
    long heapBefore = 0;
    for (int life = 0; life < KESTRO_SOAK_LIVES; ++life) {
        if (life == kWarmUpLives) {
            heapBefore = HeapInUse();
        }
        {
            // The host closes the library when it goes, whatever lock the plug-in holds.
            sim::Host host(WithBridge());
            std::string why;
            ASSERT_TRUE(host.Load(KESTRO_PLUGIN_PATH, &why)) << why;
            ASSERT_EQ(host.Startup(), kNoErr) << "life " << life;
            ASSERT_EQ(host.Notify(kSetupComplete), kNoErr);
            ASSERT_EQ(host.Shutdown(), kNoErr) << "life " << life;
            ASSERT_EQ(host.Outstanding(), "") << "life " << life;
        }
        ASSERT_FALSE(kestro::IsLibraryLoaded(KESTRO_PLUGIN_PATH)) << "life " << life;
        // The bridge's record of what each start-up sent its panels, which would grow with every life.
        bridge.ForgetDispatched();
    }
    const long growth = HeapInUse() - heapBefore;
    EXPECT_TRUE(!kHeapBounded || growth <= kHeapGrowthBound) << growth << " bytes";
    RecordProperty("heap_growth_bytes", std::to_string(growth));
    ExpectNothingLeft();
}

TEST_F(Soak, ThePluginsCodeIsUnmappedAndReloadedElsewhereOverAndOverWhileItRuns)
{
    sim::Host host(WithBridge());
    std::string why;
    ASSERT_TRUE(host.Load(KESTRO_PLUGIN_PATH, &why)) << why;
    // Without its lock in memory the plug-in's code goes at every unload.
    host.FailCall(kSPAccessSuite, PositionOf(&SPAccessSuite::AcquirePlugin), 1, MakeFourCharCode("LOCK"));
    host.StoreBoolean("IllustratorKestroPlugin", "NeverPromptIllustratorKestroPreference", 1);
    ASSERT_EQ(host.Startup(), kNoErr);
    ASSERT_EQ(host.Notify(kSetupComplete), kNoErr);
    ASSERT_EQ(host.SelectMenuItem(kStructuralDesignItem), kNoErr);

    long heapBefore = 0;
    for (int reload = 0; reload < KESTRO_SOAK_RELOADS; ++reload) {
        if (reload == kWarmUpLives) {
            heapBefore = HeapInUse();
        }
        // A processed document with its record, shown in the open panel, when the code goes.
        const AIDocumentHandle document = host.OpenDocument(kestro::KestroPdf());
        ASSERT_EQ(host.Document(document).layers.size(), 2U) << "reload " << reload;
        {
            kestro::LibraryAddressRanges oldCode(KESTRO_PLUGIN_PATH);
            ASSERT_EQ(host.Unload(), kNoErr);
            ASSERT_FALSE(kestro::IsLibraryLoaded(KESTRO_PLUGIN_PATH)) << "reload " << reload;
            ASSERT_TRUE(oldCode.Occupy());
            ASSERT_EQ(host.Reload(), kNoErr) << "reload " << reload;
            ASSERT_FALSE(kestro::LibraryAddressRanges(KESTRO_PLUGIN_PATH).Overlaps(oldCode));
            // The panel's event reaches the reloaded code while the old code's place is occupied.
            const std::size_t sent = bridge.Dispatched(kUpdateStructuralDesign).size();
            ASSERT_GT(bridge.Send(kStructuralDesignReady, kStructuralDesignId, "true"), 0);
            ASSERT_EQ(bridge.Dispatched(kUpdateStructuralDesign).size(), sent + 1);
        }
        ASSERT_EQ(host.CloseDocument(document), kNoErr);
        // The books of the test's equipment, which would grow with every life.
        bridge.ForgetDispatched();
        host.ForgetSuiteLogs();
        ASSERT_EQ(host.SelectMenuItem(kStructuralDesignItem), kNoErr);
        ASSERT_EQ(host.SelectMenuItem(kStructuralDesignItem), kNoErr);
    }
    const long growth = HeapInUse() - heapBefore;
    EXPECT_TRUE(!kHeapBounded || growth <= kHeapGrowthBound) << growth << " bytes";
    RecordProperty("heap_growth_bytes", std::to_string(growth));

    ASSERT_EQ(host.Shutdown(), kNoErr);
    EXPECT_EQ(host.Outstanding(), "");
    ExpectNothingLeft();
}

} // namespace
