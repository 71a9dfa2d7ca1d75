// PluginMain in the test process: what the host receives with no object, on start-up, shut-down,
// unload and reload of the real plug-in object, and for whatever a dispatched message answers or
// throws.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "AIError.h"
#include "IllustratorHost/Host.h"
#include "RecordingPlugin.h"
#include "SuitePositions.h"
#include "base/Suites.h"
#include "shell/IllustratorKestroPlugin.h"
#include "shell/PluginMain.h"

namespace {

// The plug-in object behind the host's globals pointer, as it is published to the panels.
PluginCommands* Published(void* globals)
{
    // The void pointer was stored from a Plugin*, so it has to become a Plugin* again before the
    // downcast. The return then converts to PluginCommands*, which may shift the address, so
    // comparing the raw globals with GlobalPluginInstance would not be reliable.
    return static_cast<IllustratorKestroPlugin*>(static_cast<Plugin*>(globals));
}

// Plays the host's side of the plug-in's entry point. A test sends caller and selector pairs
// through Send, and globals carries the plug-in object from one message to the next, as the real
// host does between calls.
class EntryPoint : public testing::Test {
protected:
    // The count is static and outlives a test, so one that ended with suites still held would
    // otherwise affect the next.
    void SetUp() override { SuiteAcquirer::useCount = 0; }

    ASErr Send(const char* caller, const char* selector)
    {
        AINotifierMessage message{}; // the largest record the plug-in reads
        message.d.SPCheck = kSPValidSPMessageData;
        message.d.self = host.PluginRef();
        message.d.globals = globals;
        message.d.basic = host.BasicSuite();
        ASErr result = PluginMain(const_cast<char*>(caller), const_cast<char*>(selector), &message);
        // PluginMain may set or clear the pointer in the message: start-up fills it and shut-down
        // nulls it. Without this copy the next message would carry a stale object.
        globals = message.d.globals;
        return result;
    }
    ASErr Startup() { return Send("SP Interface", "Startup"); }
    ASErr Shutdown() { return Send("SP Interface", "Shutdown"); }

    int Suites() const { return host.Live(sim::HostObject::Suite); }

    sim::Host host;
    void* globals = nullptr;
};

struct Message {
    const char* caller;
    const char* selector;
};

// Covers known messages and an unknown pair. Globals has to stay null after each, because only
// start-up may create the object.
TEST_F(EntryPoint, WithoutAnObjectEveryMessageButStartupIsAnsweredZeroWithoutWork)
{
    for (const Message& m :
         {Message{"AI Notifier", "AI Notify"}, Message{"SP Interface", "About"},
          Message{"SP Interface", "Shutdown"}, Message{"SP Access", "Unload"}, Message{"SP Access", "Reload"},
          Message{"AI Menu", "AI Go"}, Message{"Unknown", "Unknown"}}) {
        EXPECT_EQ(Send(m.caller, m.selector), kNoErr) << m.caller << " / " << m.selector;
        EXPECT_EQ(globals, nullptr);
    }
    // A return of zero alone would not show that nothing was done; the count of suite requests
    // does.
    EXPECT_EQ(host.CallCount(sim::kBasicSuiteName, PositionOf(&SPBasicSuite::AcquireSuite)), 0);
}

TEST_F(EntryPoint, StartupCreatesTheRunningObjectAndShutdownDeletesIt)
{
    ASSERT_EQ(Startup(), kNoErr);
    ASSERT_NE(globals, nullptr);
    EXPECT_EQ(GlobalPluginInstance.load(), Published(globals));
    // Pins the number of suites held while the plug-in runs. The reload test expects the same 26,
    // so a change to the set of suites has to be made in both places.
    EXPECT_EQ(Suites(), 26);
    EXPECT_EQ(host.PluginName(), "IllustratorKestroPlugin");
    const std::vector<sim::Host::Notifier> notifiers = host.Notifiers();
    ASSERT_GE(notifiers.size(), 2U) << "the framework's two come first";
    EXPECT_EQ(notifiers[0].name, "IllustratorKestroPlugin App Started Notifier");
    EXPECT_EQ(notifiers[0].type, "AI Application Started Notifier");
    EXPECT_EQ(notifiers[1].name, "IllustratorKestroPlugin Application Shutdown Notifier");
    EXPECT_EQ(notifiers[1].type, "AI Application Shutdown Notifier");
    EXPECT_EQ(host.HeldAccessRefs(), 1);
    EXPECT_EQ(Send("SP Interface", "About"), kNoErr);
    EXPECT_EQ(Send("SP Interface", "Something"), kNoErr);

    EXPECT_EQ(Shutdown(), kNoErr);
    EXPECT_EQ(globals, nullptr);
    EXPECT_EQ(GlobalPluginInstance.load(), nullptr);
    EXPECT_EQ(host.Outstanding(), "");
    // Outstanding is empty although this reference is still held, so a leak check through
    // Outstanding alone does not cover it.
    EXPECT_EQ(host.HeldAccessRefs(), 1) << "the plug-in stays locked for the process";
}

// One way for start-up to fail: arrange sets up the fault on the host, and code is what PluginMain
// must then return.
struct StartupFault {
    const char* story;
    std::function<void(sim::Host&)> arrange;
    ASErr code;
    bool startsLater; // a later start-up succeeds once the fault is gone
};

class FailedStartup : public EntryPoint, public testing::WithParamInterface<StartupFault> {};

TEST_P(FailedStartup, ReturnsTheCodeAndLeavesNoObjectBehind)
{
    // The fault has to be in place before start-up, which is the first message the host sends.
    GetParam().arrange(host);

    EXPECT_EQ(Startup(), GetParam().code);

    EXPECT_EQ(globals, nullptr);
    EXPECT_EQ(GlobalPluginInstance.load(), nullptr);
    EXPECT_EQ(Suites(), 0);
    EXPECT_EQ(host.HeldAccessRefs(), 0);
    // With globals null after the failure, later messages take the path without an object and
    // answer zero, even a reload or a shut-down.
    EXPECT_EQ(Send("AI Menu", "AI Go"), kNoErr);
    EXPECT_EQ(Send("SP Access", "Reload"), kNoErr);
    EXPECT_EQ(globals, nullptr);
    EXPECT_EQ(Shutdown(), kNoErr);
    // FailCall hits one numbered call, so a second start-up gets past it. For the refused suites
    // no second start-up is tried.
    if (GetParam().startsLater) {
        EXPECT_EQ(Startup(), kNoErr);
        EXPECT_EQ(Shutdown(), kNoErr);
    }
    // Also covers what was registered before the fault: when the second AddNotifier call fails,
    // the first notifier already exists and must not be left behind.
    EXPECT_EQ(host.Outstanding(), "");
}

const ASErr kRefused = MakeFourCharCode("NOPE");

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedStartup,
    testing::Values(
        StartupFault{"userSuiteRefused", [](sim::Host& h) { h.RefuseSuite("AI User Suite"); },
                     kSuiteNotFoundErr, false},
        StartupFault{"assertionSuiteRefused", [](sim::Host& h) { h.RefuseSuite("AI Assertion Suite"); },
                     kSuiteNotFoundErr, false},
        StartupFault{"nameRefused",
                     [](sim::Host& h) {
                         h.FailCall(kSPPluginsSuite, PositionOf(&SPPluginsSuite::SetPluginName), 1, kRefused);
                     },
                     kRefused, true},
        StartupFault{"nameUnhandledGoesBackUnchanged",
                     [](sim::Host& h) {
                         // Start-up passes this code on as it is, whereas for a dispatched message
                         // such as the menu one the entry point turns it into kNoErr.
                         h.FailCall(kSPPluginsSuite, PositionOf(&SPPluginsSuite::SetPluginName), 1,
                                    kUnhandledMsgErr);
                     },
                     kUnhandledMsgErr, true},
        StartupFault{"startedNotifierRefused",
                     [](sim::Host& h) {
                         h.FailCall(kAINotifierSuite, PositionOf(&AINotifierSuite::AddNotifier), 1, kRefused);
                     },
                     kRefused, true},
        StartupFault{"shutdownNotifierRefused",
                     [](sim::Host& h) {
                         // Call 1 adds the started notifier and call 2 the shutdown notifier, so
                         // this fault strikes with one of the two already added.
                         h.FailCall(kAINotifierSuite, PositionOf(&AINotifierSuite::AddNotifier), 2, kRefused);
                     },
                     kRefused, true}),
    [](const testing::TestParamInfo<StartupFault>& param) { return param.param.story; });

TEST_F(EntryPoint, UnloadDropsTheSuitesAndReloadReachesTheObjectAgain)
{
    ASSERT_EQ(Startup(), kNoErr);
    // Kept to show that the reload goes back to this same object and does not create another.
    void* object = globals;

    EXPECT_EQ(Send("SP Access", "Unload"), kNoErr);
    EXPECT_EQ(Suites(), 0);
    EXPECT_EQ(GlobalPluginInstance.load(), nullptr);
    EXPECT_EQ(globals, object) << "the host keeps the object between unload and reload";
    // The object still exists but holds no suites, so messages, including a second unload, are
    // answered zero.
    EXPECT_EQ(Send("AI Notifier", "AI Notify"), kNoErr);
    EXPECT_EQ(Send("SP Access", "Unload"), kNoErr);

    EXPECT_EQ(Send("SP Access", "Reload"), kNoErr);
    EXPECT_EQ(globals, object);
    EXPECT_EQ(Suites(), 26);
    EXPECT_EQ(GlobalPluginInstance.load(), Published(object));
    EXPECT_EQ(Send("SP Cache", "Plug-in Purge"), kNoErr);

    EXPECT_EQ(Shutdown(), kNoErr);
    EXPECT_EQ(host.Outstanding(), "");
    EXPECT_EQ(host.HeldAccessRefs(), 1);
}

TEST_F(EntryPoint, AReloadWhoseSuitesAreRefusedLeavesTheObjectInert)
{
    ASSERT_EQ(Startup(), kNoErr);
    ASSERT_EQ(Send("SP Access", "Unload"), kNoErr);
    // Refused only now, because start-up needs this suite as well.
    host.RefuseSuite("AI Menu Suite");

    EXPECT_EQ(Send("SP Access", "Reload"), kSuiteNotFoundErr);
    // One refused suite is enough for the reload to end with none held, not with a partial set.
    EXPECT_EQ(Suites(), 0);
    EXPECT_NE(globals, nullptr);
    EXPECT_EQ(Send("AI Menu", "AI Go"), kNoErr);

    // An object left without suites must still be removable, or it would stay behind in the host's
    // globals.
    EXPECT_EQ(Shutdown(), kNoErr);
    EXPECT_EQ(globals, nullptr);
    EXPECT_EQ(host.Outstanding(), "");
}

// A recording object placed in the globals, as the host would hand back a running plug-in.
class DispatchedAnswer : public EntryPoint {
protected:
    void SetUp() override
    {
        EntryPoint::SetUp();
        // No start-up message is sent in these tests, so the fixture itself sets the basic suite
        // pointer and gives the object its suites. Without suites nothing would be dispatched to
        // it.
        sSPBasic = host.BasicSuite();
        plugin.suites.reset(new SuiteAcquirer);
        globals = static_cast<Plugin*>(&plugin);
    }

    // Owned by the fixture and not by the entry point, so these tests do not send Shutdown. It is
    // declared in the derived class and is therefore destroyed before the host it refers to.
    RecordingPlugin plugin{host.PluginRef()};
};

// One outcome of a menu operation: toHost is the code PluginMain returns for it, and reported
// tells whether HandleError is called with that code.
struct AnswerCase {
    const char* story;
    std::function<void()> menuGo; // what the menu operation does besides answering
    ASErr answer;                 // what the operation answers
    ASErr toHost;
    bool reported;
};

const ASErr kFailure = MakeFourCharCode("FAIL");

// Three rules show in the table: an unhandled message counts as success, a returned error passes
// through unchanged, and an exception becomes an error code. An ai::Error carrying kNoErr becomes
// kCantHappenErr, so a throw cannot look like success. A silent code such as STOP still reaches
// HandleError, since the entry point does not filter.
TEST_F(DispatchedAnswer, ReachesTheHostAsTheEntryPointMapsIt)
{
    const auto nothing = [] {};
    for (const AnswerCase& c : {
             AnswerCase{"unhandled", nothing, kUnhandledMsgErr, kNoErr, false},
             AnswerCase{"success", nothing, kNoErr, kNoErr, false},
             AnswerCase{"failure", nothing, kFailure, kFailure, true},
             AnswerCase{"silentFailure", nothing, MakeFourCharCode("STOP"), MakeFourCharCode("STOP"), true},
             AnswerCase{"hostError", [] { throw ai::Error(kFailure); }, kNoErr, kFailure, true},
             AnswerCase{"hostErrorWithoutCode", [] { throw ai::Error(kNoErr); }, kNoErr, kCantHappenErr,
                        true},
             AnswerCase{"outOfMemory", [] { throw std::bad_alloc(); }, kNoErr, kOutOfMemoryErr, true},
             AnswerCase{"dictionary",
                        [] { throw std::runtime_error("Brund Dictionary: String out of bounds"); }, kNoErr,
                        kCantHappenErr, true},
             AnswerCase{"anythingElse", [] { throw 42; }, kNoErr, kCantHappenErr, true},
         }) {
        SCOPED_TRACE(c.story);
        // The same object serves every case, so the record of the case before has to go.
        plugin.handledErrors.clear();
        plugin.answers["OnMenuGo"] = c.answer;
        // Holds c by reference, so it is valid only within this pass and is replaced before each
        // Send.
        plugin.during = [&](const std::string&) { c.menuGo(); };

        EXPECT_EQ(Send("AI Menu", "AI Go"), c.toHost);

        // The report carries the mapped code: a thrown int, for example, is reported as
        // kCantHappenErr.
        EXPECT_EQ(plugin.handledErrors, c.reported ? std::vector<ASErr>{c.toHost} : std::vector<ASErr>{});
        EXPECT_EQ(globals, static_cast<Plugin*>(&plugin));
    }
}

TEST_F(DispatchedAnswer, AnObjectWithoutSuitesIsNotDispatchedTo)
{
    plugin.suites.reset();
    for (const Message& m : {Message{"SP Access", "Unload"}, Message{"AI Menu", "AI Go"},
                             Message{"AI Notifier", "AI Notify"}, Message{"SP Cache", "Plug-in Purge"}}) {
        EXPECT_EQ(Send(m.caller, m.selector), kNoErr) << m.caller << " / " << m.selector;
    }
    // Checks the object's side too, since a zero answer could also come from an operation that
    // ran.
    EXPECT_TRUE(plugin.reached.empty());
    EXPECT_EQ(plugin.missingSuiteRequests, 0);
}

} // namespace
