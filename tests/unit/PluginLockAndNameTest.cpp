// The plug-in's lock counts: only the first lock takes an access reference and only the last
// unlock gives it back. Its name copies into a caller's buffer always terminated.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "IllustratorHost/Host.h"
#include "RecordingPlugin.h"
#include "base/Suites.h"

namespace {

TEST(PluginLock, TakesOneAccessReferenceForAllLocksAndGivesItBackWithTheLast)
{
    SuiteAcquirer::useCount = 0;
    sim::Host host;
    sSPBasic = host.BasicSuite();
    RecordingPlugin plugin(host.PluginRef());
    plugin.suites.reset(new SuiteAcquirer);

    struct Step {
        bool lock;
        int count;
        int heldRefs;
    };
    for (const Step& step : {Step{true, 1, 1}, Step{true, 2, 1}, Step{false, 1, 1}, Step{false, 0, 0},
                             Step{false, 0, 0}, Step{true, 1, 1}, Step{false, 0, 0}}) {
        EXPECT_EQ(plugin.SetLocked(step.lock), kNoErr);
        EXPECT_EQ(plugin.lockCount, step.count);
        EXPECT_EQ(host.HeldAccessRefs(), step.heldRefs);
        EXPECT_EQ(plugin.accessRef != nullptr, step.heldRefs == 1);
    }
}

struct NameCase {
    unsigned max;
    std::string expected; // the first max + 1 bytes of the buffer; '#' is untouched
};

TEST(PluginName, CopiesAsStrncpyAndTerminatesAtMaxWhenTheNameFillsIt)
{
    RecordingPlugin plugin; // named "Plugin"
    for (const NameCase& c :
         {NameCase{10, std::string("Plugin\0\0\0\0#", 11)}, NameCase{7, std::string("Plugin\0#", 8)},
          NameCase{6, std::string("Plugin\0", 7)}, NameCase{3, std::string("Plu\0", 4)},
          NameCase{0, std::string("\0", 1)}}) {
        std::vector<char> buffer(16, '#');
        EXPECT_EQ(plugin.CopyName(buffer.data(), c.max), 6U) << c.max;
        EXPECT_EQ(std::string(buffer.data(), c.max + 1), c.expected) << c.max;
        EXPECT_EQ(std::string(buffer.data() + c.max + 1, buffer.size() - c.max - 1),
                  std::string(buffer.size() - c.max - 1, '#'))
            << "nothing written past buffer[max], max " << c.max;
    }
}

} // namespace
