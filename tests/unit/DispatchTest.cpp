// The dispatcher: every caller and selector it knows reaches its one operation and gives that
// operation's default answer; near misses reach nothing and answer "!MSG".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IllustratorHost/Host.h"
#include "RecordingPlugin.h"
#include "base/Suites.h"

namespace {

// Sends pairs of caller and selector to a RecordingPlugin and compares the operations it recorded,
// and the answer it gave, with what a table expects. SetUp resets the suite use count and points
// sSPBasic at the simulated host before a plug-in is built. Send wraps every pair in the same
// notifier message and first tells the plug-in which handles mean start and shutdown, since those
// two events are recognised by their handle. The handles are distinct made-up numbers that are
// compared and not followed.
const AINotifierHandle kStartedNotifier = reinterpret_cast<AINotifierHandle>(0x51);
const AINotifierHandle kShutdownNotifier = reinterpret_cast<AINotifierHandle>(0x52);
const AINotifierHandle kOtherNotifier = reinterpret_cast<AINotifierHandle>(0x53);

// One message and what must come of it. The reached operations are listed in the order of their
// calls, and an empty list means that the dispatcher answers by itself. The notifier defaults to a
// handle that is neither start nor shutdown, so just the rows about those two events set it.
struct Route {
    const char* caller;
    const char* selector;
    std::vector<std::string> reached;
    ASErr answer;
    AINotifierHandle notifier = kOtherNotifier;
};

const ASErr kMsg = kUnhandledMsgErr;

// An empty list with kNoErr, as for About, is a message accepted without an operation; an empty
// list with kMsg is one that is not known. The rows for "AI Notify Later" show that the start
// handle is recognised even under a selector that does not lead to OnNotify.
const std::vector<Route> kRoutes = {
    {"SP Access", "Unload", {"OnUnload"}, kNoErr},
    {"SP Access", "Reload", {"OnReload"}, kNoErr},
    {"SP Access", "Startup", {}, kMsg},
    {"SP Interface", "About", {}, kNoErr},
    {"SP Interface", "Startup", {}, kNoErr},
    {"SP Interface", "Shutdown", {}, kMsg},
    {"SP Interface", "Reload", {}, kMsg},
    {"SP Cache", "Plug-in Purge", {"OnPurgeCaches"}, kNoErr},
    {"SP Cache", "Purge", {}, kMsg},
    {"SP Properties", "Acquire", {"OnAcquireProperty"}, kMsg},
    {"SP Properties", "Release", {"OnReleaseProperty"}, kMsg},
    {"AI Notifier", "AI Notify", {"OnNotify"}, kNoErr},
    {"AI Notifier", "AI Notify", {"OnApplicationStarted", "OnNotify"}, kNoErr, kStartedNotifier},
    {"AI Notifier", "AI Notify", {"OnApplicationShutdown", "OnNotify"}, kNoErr, kShutdownNotifier},
    {"AI Notifier", "AI Notify Later", {}, kMsg},
    {"AI Notifier", "AI Notify Later", {"OnApplicationStarted"}, kNoErr, kStartedNotifier},
    {"Action Manager", "Do Action", {"OnDoAction"}, kNoErr},
    {"AI Menu", "AI Go", {"OnMenuGo"}, kMsg},
    {"AI Menu", "AI Update", {"OnMenuUpdate"}, kMsg},
    {"AI Filter", "AI Get Parameters", {"OnFilterGetParameters"}, kMsg},
    {"AI Filter", "AI Go", {"OnFilterGo"}, kMsg},
    {"AI Plugin Group", "AI Notify Edits", {"OnPluginGroupNotifyEdits"}, kMsg},
    {"AI Plugin Group", "AI Update", {"OnPluginGroupUpdate"}, kMsg},
    {"AI File Format", "AI Get Parameters", {"OnFileFormatGetParameters"}, kMsg},
    {"AI File Format", "AI Go", {"OnFileFormatGo"}, kMsg},
    {"AI File Format", "AI Check", {"OnFileFormatCheck"}, kMsg},
    {"AI File Format", "AI Update AI140", {"OnFileFormatUpdate"}, kMsg},
    {"AI File Format", "Do Action", {"OnFileFormatDoAction"}, kMsg},
    {"AI Tool", "AI Edit Options", {"OnToolEditOptions"}, kMsg},
    {"AI Tool", "AI Track Cursor", {"OnToolTrackCursor"}, kMsg},
    {"AI Tool", "AI Mouse Down", {"OnToolMouseDown"}, kMsg},
    {"AI Tool", "AI Mouse Drag", {"OnToolMouseDrag"}, kMsg},
    {"AI Tool", "AI Mouse Up", {"OnToolMouseUp"}, kMsg},
    {"AI Tool", "AI Select", {"OnToolSelect"}, kMsg},
    {"AI Tool", "AI Deselect", {"OnToolDeselect"}, kMsg},
    {"AI Tool", "AI Reselect", {"OnToolReselect"}, kNoErr},
    {"AI Tool", "AI Decrease Diameter", {"OnToolDecreaseDiameter"}, kNoErr},
    {"AI Tool", "AI Increase Diameter", {"OnToolIncreaseDiameter"}, kNoErr},
    {"AI Live Effect", "AI Live Effect Edit Parameters", {"OnLiveEffectEditParameters"}, kMsg},
    {"AI Live Effect", "AI Live Effect Go Live", {"OnLiveEffectGoLive"}, kMsg},
    {"AI Live Effect", "AI Live Effect Interpolate Parameters", {"OnLiveEffectInterpolateParameters"}, kMsg},
    {"AI Live Effect", "AI Live Effect Input Type", {"OnLiveEffectInputType"}, kMsg},
    {"AI Live Effect", "AI Live Effect Scale Parameters", {"OnLiveEffectScaleParameters"}, kMsg},
    {"AI Live Effect", "AI Live Effect Convert Color Space", {"OnLiveEffectConvertColorSpace"}, kMsg},
    {"AI Live Effect", "AI Live Effect Adjust Colors", {"OnLiveEffectAdjustColors"}, kMsg},
    {"AI Live Effect", "AI Live Effect Handle Merge", {"OnLiveEffectHandleMerge"}, kMsg},
    {"AI Timer", "AI Go", {"OnTimer"}, kMsg},
    {"AI Clipboard", "AI Go", {"OnClipboardGo"}, kMsg},
    {"AI Clipboard", "AI Can Copy", {"OnClipboardCanCopy"}, kMsg},
    {"AI Clipboard", "AI Clone", {"OnClipboardClone"}, kMsg},
    {"AI Clipboard", "AI Dispose", {"OnClipboardDispose"}, kMsg},
    {"Workspace Manager", "Write Workspace", {"OnWriteWorkspace"}, kMsg},
    {"Workspace Manager", "Restore Workspace", {"OnRestoreWorkspace"}, kMsg},
    {"Workspace Manager", "Default Workspace", {"OnDefaultWorkspace"}, kMsg},
    // Near misses: whole, exact strings only, and a selector only under its own caller.
    {"AI Unknown", "AI Go", {}, kMsg},
    {"ai menu", "AI Go", {}, kMsg},
    {"AI Menu ", "AI Go", {}, kMsg},
    {"AI Menu", "AI Go ", {}, kMsg},
    {"AI Men", "AI Go", {}, kMsg},
    {"AI Timer", "AI Update", {}, kMsg},
    {"Action Manager", "AI Go", {}, kMsg},
    {"AI Tool", "AI Go", {}, kMsg},
    {"", "", {}, kMsg},
};

class Dispatch : public testing::Test {
protected:
    void SetUp() override
    {
        // The count is static and carries over from one test to the next, so each test sets it
        // back to zero.
        SuiteAcquirer::useCount = 0;
        sSPBasic = host.BasicSuite();
    }

    ASErr Send(RecordingPlugin& plugin, const Route& route)
    {
        // A notifier message is sent for every route, so that the handle is there whenever the
        // dispatcher looks for it. OnMessage receives a pointer to the common data d inside it.
        AINotifierMessage message{};
        message.d.self = host.PluginRef();
        message.d.basic = host.BasicSuite();
        message.notifier = route.notifier;
        plugin.appStartedNotifier = kStartedNotifier;
        plugin.appShutdownNotifier = kShutdownNotifier;
        return plugin.OnMessage(route.caller, route.selector, &message.d);
    }

    sim::Host host;
};

TEST_F(Dispatch, EachCallerAndSelectorReachesItsOperationAfterTheMissingSuites)
{
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(std::string(route.caller) + " / " + route.selector);
        // A new plug-in for each row, so that its recorded operations and its request count start
        // from nothing.
        RecordingPlugin plugin(host.PluginRef());
        // This hook runs inside an operation, so a count of 1 there proves that the missing suites
        // were asked for beforehand. Rows that reach no operation never call it and rely on the
        // check after Send.
        plugin.during = [&](const std::string&) { EXPECT_EQ(plugin.missingSuiteRequests, 1); };
        EXPECT_EQ(Send(plugin, route), route.answer);
        EXPECT_EQ(plugin.reached, route.reached);
        EXPECT_EQ(plugin.missingSuiteRequests, 1);
    }
    // Read after the plug-ins of all rows are destroyed, so it shows what they left held in the
    // host.
    EXPECT_EQ(host.Outstanding(), "");
}

TEST_F(Dispatch, APurgeThatPurgedSomethingAnswersPurged)
{
    RecordingPlugin plugin(host.PluginRef());
    // The dispatcher does not pass this 1 on: it turns it into kPurgedSomethingErr, while the
    // default answer gives kNoErr, as the table shows.
    plugin.answers["OnPurgeCaches"] = 1;
    // Send reads the caller, the selector and the notifier of a route; the list and the answer
    // given here are not compared.
    EXPECT_EQ(Send(plugin, {"SP Cache", "Plug-in Purge", {}, 0}), kPurgedSomethingErr);
}

// The first answer is what OnApplicationStarted returns, the last is what OnMessage must give
// back.
struct FrameworkNotifierCase {
    ASErr startedAnswer;
    std::vector<std::string> reached;
    ASErr answer;
};

TEST_F(Dispatch, OnlyASuccessfulOrUnhandledFrameworkNotifierGoesOnToOnNotify)
{
    const ASErr kFailed = MakeFourCharCode("FAIL");
    // An unhandled start event counts like a successful one: OnNotify still runs and its kNoErr is
    // the final answer. A real error ends the message there and comes back unchanged.
    for (const FrameworkNotifierCase& c : {
             FrameworkNotifierCase{kNoErr, {"OnApplicationStarted", "OnNotify"}, kNoErr},
             FrameworkNotifierCase{kUnhandledMsgErr, {"OnApplicationStarted", "OnNotify"}, kNoErr},
             FrameworkNotifierCase{kFailed, {"OnApplicationStarted"}, kFailed},
         }) {
        RecordingPlugin plugin(host.PluginRef());
        plugin.answers["OnApplicationStarted"] = c.startedAnswer;
        EXPECT_EQ(Send(plugin, {"AI Notifier", "AI Notify", {}, 0, kStartedNotifier}), c.answer);
        EXPECT_EQ(plugin.reached, c.reached);
    }
}

} // namespace
