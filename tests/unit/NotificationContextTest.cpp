// Notifications run inside a pushed application context that is popped on every way out: for the
// framework's notifiers, for any other notifier, for a selector nobody handles and when an
// exception passes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AIError.h"
#include "IllustratorHost/Host.h"
#include "RecordingPlugin.h"
#include "SuitePositions.h"
#include "base/Suites.h"

namespace {

// Sends notifier messages to a recording plug-in on a simulated host and checks that each is
// handled inside one application context, which is gone again afterwards. The fixture's hook notes
// how many contexts are live while a handler runs, and the host counts pushes and pops. Together
// they cover handled and unhandled selectors, exceptions, a refused push and a context suite that
// was never there to use.
const AINotifierHandle kStartedNotifier = reinterpret_cast<AINotifierHandle>(0x61);
const AINotifierHandle kOtherNotifier = reinterpret_cast<AINotifierHandle>(0x63);

class NotificationContext : public testing::Test {
protected:
    void SetUp() override
    {
        // The count is static and outlives a test, so it is cleared before this test's acquirer is
        // made.
        SuiteAcquirer::useCount = 0;
        sSPBasic = host.BasicSuite();
        plugin.suites.reset(new SuiteAcquirer);
        plugin.appStartedNotifier = kStartedNotifier;
        plugin.during = [this](const std::string&) {
            contextsDuring = host.Live(sim::HostObject::AppContext);
        };
    }

    ASErr Notify(AINotifierHandle notifier, const char* selector)
    {
        // The message is zeroed first, and the plug-in is handed only its leading data part, as
        // the host does for each kind of message.
        AINotifierMessage message{};
        message.d.self = host.PluginRef();
        message.notifier = notifier;
        return plugin.OnMessage(kCallerAINotify, selector, &message.d);
    }

    int Pushes() const
    {
        return host.CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext));
    }
    int Pops() const { return host.CallCount(kAIContextSuite, PositionOf(&AIContextSuite::PopAppContext)); }

    sim::Host host;
    RecordingPlugin plugin{host.PluginRef()};
    // Here -1 means that no handler ran, 0 that one ran outside a context, and 1 that it ran
    // inside one.
    int contextsDuring = -1;
};

struct NotificationCase {
    AINotifierHandle notifier;
    const char* selector;
    bool handled;
};

TEST_F(NotificationContext, EveryNotificationIsHandledInsideOnePushedContext)
{
    for (const NotificationCase& c : {NotificationCase{kStartedNotifier, kSelectorAINotify, true},
                                      NotificationCase{kOtherNotifier, kSelectorAINotify, true},
                                      NotificationCase{kOtherNotifier, "AI Something Else", false}}) {
        const int pushes = Pushes();
        const int pops = Pops();
        // Without this reset the unhandled case would still show the 1 left by the case before it.
        contextsDuring = -1;

        EXPECT_EQ(Notify(c.notifier, c.selector), c.handled ? kNoErr : kUnhandledMsgErr);

        EXPECT_EQ(Pushes(), pushes + 1);
        EXPECT_EQ(Pops(), pops + 1);
        EXPECT_EQ(contextsDuring, c.handled ? 1 : -1);
        EXPECT_EQ(host.Live(sim::HostObject::AppContext), 0);
    }
}

TEST_F(NotificationContext, TheContextIsPoppedWhenAnExceptionPasses)
{
    // The unary plus turns each lambda into a plain function pointer. The two lambdas have
    // different types, and the braced list needs one.
    for (auto thrower :
         {+[] { throw ai::Error(MakeFourCharCode("LOST")); }, +[] { throw std::runtime_error("x"); }}) {
        plugin.during = [&](const std::string&) {
            contextsDuring = host.Live(sim::HostObject::AppContext);
            thrower();
        };
        EXPECT_ANY_THROW(Notify(kOtherNotifier, kSelectorAINotify));
        EXPECT_EQ(contextsDuring, 1);
        EXPECT_EQ(host.Live(sim::HostObject::AppContext), 0);
    }
}

TEST_F(NotificationContext, AFailedPushIsNotPopped)
{
    host.FailCall(kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext), 1, kCantHappenErr);
    // A refused push does not stop the notification or change its result; only the pop is left
    // out, as there is no context to remove.
    EXPECT_EQ(Notify(kOtherNotifier, kSelectorAINotify), kNoErr);
    EXPECT_EQ(Pops(), 0);
    EXPECT_EQ(plugin.reached, std::vector<std::string>{"OnNotify"});
}

TEST_F(NotificationContext, WithoutTheContextSuiteTheNotificationStillRuns)
{
    // Dropping the acquirer clears the suite pointers, so the plug-in has to do without the
    // context calls.
    plugin.suites.reset();
    EXPECT_EQ(sAIContext, nullptr);
    EXPECT_EQ(Notify(kOtherNotifier, kSelectorAINotify), kNoErr);
    EXPECT_EQ(plugin.reached, std::vector<std::string>{"OnNotify"});
    EXPECT_EQ(Pushes(), 0);
    EXPECT_EQ(host.Outstanding(), "");
}

} // namespace
