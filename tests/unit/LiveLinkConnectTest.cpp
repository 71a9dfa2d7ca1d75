// Connecting and disconnecting the Live Link as the user does it with the panel's button: the CAD
// version it accepts, every way a connect fails with what the user sees and when the worker stops,
// one worker at a time, and a Live Link deleted in each stage of its worker.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AIError.h"
#include "LiveLinkTestWorld.h"

namespace {

using namespace livelinktest;
using kestrocad::Operation;

// Written out in full, so that a change to the text the user sees fails these tests. It is the
// alert for a connect that fails for a reason other than the version.
constexpr char kCouldNotEstablish[] =
    "Could not establish Live Link to Kestro. Please ensure COM libraries are registered and try again.";
constexpr char kIncompatible[] =
    "The version of Kestro you are trying to connect to is incompatible with Live Link.";
// The HRESULT that COM gives a caller when the server process behind an interface can no longer be
// reached.
constexpr HRESULT kServerUnavailable = HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE);

class LiveLinkConnect : public LiveLinkTestWorld {};

// The threads of this process.
int Threads()
{
    // Linux lists one entry per thread in this directory. Copies of a directory iterator share
    // their position, so counting uses it up and each call needs a new one.
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

TEST_F(LiveLinkConnect, VersionsFrom11_1_2_0OnAreAccepted)
{
    struct Case {
        std::array<std::int32_t, 4> version;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {{11, 1, 2, 0}, true},
        {{11, 1, 3, 0}, true},
        {{11, 2, 0, 0}, true},
        {{12, 0, 0, 0}, true},
        {{11, 1, 2, 7}, true},
        {{11, 1, 3, -1}, true},
        {{11, 1, 3, -2147483647 - 1}, true},
        {{11, 2, -5, -5}, true},
        {{11, 1, 1, 9}, false},
        {{11, 0, 9, 9}, false},
        {{10, 9, 9, 9}, false},
        {{11, 1, 2, -1}, false},
        {{11, 1, 1, 2147483647}, false},
        {{-12, 1, 2, 0}, false},
        {{0, 0, 0, 0}, false},
    };
    cad.Start();
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.version[0]) + "." + std::to_string(c.version[1]) + "." +
                                 std::to_string(c.version[2]) + "." + std::to_string(c.version[3]);
        SCOPED_TRACE(name);
        cad.With([&](kestrocad::Model& model) { model.version = c.version; });
        // The log grows over all the cases, so each one is judged by what it adds.
        const std::size_t alerts = world.host.UserLog().size();
        link = std::make_unique<LiveLink>(&preferences);

        // The call returns once the worker's attempt has succeeded or failed, so the state and the
        // alert can be read right after it without waiting.
        link->ToggleConnection();

        const LinkStatus status = Read();
        EXPECT_EQ(status.state, c.accepted ? LiveLinkState::Waiting : LiveLinkState::Disconnected);
        EXPECT_TRUE(status.running) << "a refused version stops the worker at its first idle poll";
        if (c.accepted) {
            EXPECT_EQ(world.host.UserLog().size(), alerts);
        } else {
            // An assertion because back() on an empty log would be undefined.
            ASSERT_EQ(world.host.UserLog().size(), alerts + 1);
            EXPECT_EQ(world.host.UserLog().back().kind, sim::UserRecord::Kind::ErrorAlert);
            EXPECT_EQ(world.host.UserLog().back().text, kIncompatible);
            EXPECT_EQ(cad.OutstandingReferences(), 0) << "refused: the application is given back at once";
        }
        // Destroying the link ends and joins its worker, so by the next line each CoInitialize
        // must have had its CoUninitialize.
        link.reset();
        EXPECT_EQ(winsim::TotalCoInitializeBalance(), 0);
    }
}

TEST_F(LiveLinkConnect, EachFailedStepOfAConnectShowsTheAlertAndStopsTheWorkerWhereItShould)
{
    struct Case {
        const char* name;
        std::function<void(kestrocad::KestroCad&)> arrange;
        // A connect that threw ends the worker at once; one that answered stops at its first
        // idle poll.
        bool stopsAtOnce;
    };
    // The cases follow the order of a connect. Failures in obtaining the application are answered,
    // and the worker runs on to its first idle poll; from the application information onwards they
    // throw, and the worker ends at once.
    const std::vector<Case> cases = {
        {"the creation fails",
         [](auto& c) { c.FailCall(Operation::ClassFactory_CreateInstance, 1, E_OUTOFMEMORY); }, false},
        {"the server has gone", [](auto& c) { c.Vanish(); }, false},
        {"no application interface",
         [](auto& c) { c.FailCall(Operation::IUnknown_QueryInterface, 1, E_NOINTERFACE); }, false},
        {"the query fails otherwise",
         [](auto& c) { c.FailCall(Operation::IUnknown_QueryInterface, 1, E_FAIL); }, false},
        {"no application information",
         [](auto& c) { c.ReturnNull(Operation::CadApplication_get_ApplicationInfo, 1); }, true},
        {"the information cannot be had",
         [](auto& c) { c.FailCall(Operation::CadApplication_get_ApplicationInfo, 1, kServerUnavailable); },
         true},
        {"no version", [](auto& c) { c.ReturnNull(Operation::CadApplicationInfo_get_Version, 1); }, true},
        {"the first part", [](auto& c) { c.FailCall(Operation::CadVersion_get_Major, 1, E_FAIL); }, true},
        {"the second part", [](auto& c) { c.FailCall(Operation::CadVersion_get_Minor, 1, E_FAIL); }, true},
        {"the third part", [](auto& c) { c.FailCall(Operation::CadVersion_get_Revision, 1, E_FAIL); }, true},
        {"the fourth part", [](auto& c) { c.FailCall(Operation::CadVersion_get_Build, 1, E_FAIL); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Started anew in each pass, since one of the cases makes the CAD vanish.
        cad.Start();
        c.arrange(cad);
        const std::size_t alerts = world.host.UserLog().size();
        link = std::make_unique<LiveLink>(&preferences);

        link->ToggleConnection();

        const LinkStatus status = Read();
        EXPECT_EQ(status.state, LiveLinkState::Disconnected);
        // Read directly after the press, well before the first idle poll, so a worker still
        // running here is one that did not end with the failure.
        EXPECT_EQ(status.running, !c.stopsAtOnce);
        ASSERT_EQ(world.host.UserLog().size(), alerts + 1);
        EXPECT_EQ(world.host.UserLog().back().text, kCouldNotEstablish);
        // A late failure, such as the fourth version part, happens while the application, its
        // information and the version are held; all of them have to be released on the way out.
        EXPECT_EQ(cad.OutstandingReferences(), 0) << cad.Outstanding();
        link.reset();
        EXPECT_EQ(winsim::TotalCoInitializeBalance(), 0);
        EXPECT_EQ(winsim::LiveErrorInfoObjects(), 0);
    }
}

TEST_F(LiveLinkConnect, WithoutTheCadTheWorkerNeverEntersComAndStopsAtItsFirstIdlePoll)
{
    // Taken before the press, so the time measured up to the poll cannot come out shorter than the
    // worker's real wait.
    const Clock::time_point pressed = Clock::now();
    link = std::make_unique<LiveLink>(&preferences);
    link->ToggleConnection();
    // Comparing the whole text also shows that there was exactly one alert.
    EXPECT_EQ(Alerts(), std::string(kCouldNotEstablish) + "\n");
    EXPECT_TRUE(Read().running);
    EXPECT_EQ(winsim::TotalCoInitializeBalance(), 0) << "the running worker entered COM";

    // Waits until the count of panel refreshes passes the number given, here for the first one,
    // and yields its time or nothing if none came.
    const std::optional<Clock::time_point> polled = plugin.WaitFor(0);
    ASSERT_TRUE(polled) << "no idle poll";
    EXPECT_GE(*polled - pressed, 1s);
    // The worker must have recorded its stop before it refreshes the panel, or the panel would
    // draw a worker that still seems to run.
    EXPECT_FALSE(Read().running) << "the poll found no application";
    EXPECT_EQ(Read().state, LiveLinkState::Disconnected);
    EXPECT_EQ(plugin.Count(), 1) << "the stopping poll still refreshes the panel";
    // The books (no CoUninitialize without a CoInitialize) are read as the test ends.
}

TEST_F(LiveLinkConnect, ARefusedVersionAndTheIdlePollThatStopsTheWorkerLeaveComOnce)
{
    cad.Start();
    cad.With([](kestrocad::Model& model) { model.version = {11, 1, 1, 0}; });
    link = std::make_unique<LiveLink>(&preferences);
    link->ToggleConnection();
    ASSERT_TRUE(plugin.WaitFor(0)) << "no idle poll";
    EXPECT_FALSE(Read().running);
    // Both the refusal and the stopping poll are occasions to leave COM. The balance shows that it
    // was left, and the count of unmatched calls that it was not left a second time.
    EXPECT_EQ(winsim::TotalCoInitializeBalance(), 0);
    EXPECT_EQ(winsim::UnmatchedCoUninitializeCalls(), 0);
}

TEST_F(LiveLinkConnect, PressingAgainSoonAfterAFailureStopsTheOldWorkerBeforeANewOneConnects)
{
    cad.Start();
    // Only the first creation fails, so the second press can succeed against the same CAD.
    cad.FailCall(Operation::ClassFactory_CreateInstance, 1, E_OUTOFMEMORY);
    link = std::make_unique<LiveLink>(&preferences);
    link->ToggleConnection();
    // The test means something only while the old worker is alive, hence the assertions before the
    // second press.
    ASSERT_TRUE(Read().running);
    ASSERT_EQ(winsim::TotalCoInitializeBalance(), 1) << "the failed worker is still in COM";
    // Counted with the old worker still alive: replacing it keeps the number, while starting a
    // second beside it would add one.
    const int threads = Threads();

    link->ToggleConnection();

    EXPECT_EQ(Read().state, LiveLinkState::Waiting);
    EXPECT_EQ(winsim::TotalCoInitializeBalance(), 1) << "the old worker left COM before the new one entered";
    EXPECT_EQ(Threads(), threads) << "one worker at a time";
    EXPECT_EQ(world.host.UserLog().size(), 1u) << Alerts();
    // Without this, the old worker might have stopped by its own poll and not because of the
    // press.
    EXPECT_EQ(plugin.Count(), 0) << "no idle poll ran in between";
}

TEST_F(LiveLinkConnect, PressingWhileLinkedDisconnectsWithoutAnAlertAlsoWhenTheCadHasGone)
{
    struct Case {
        const char* name;
        bool vanished;
        // An idle poll has left a wait reason, which the panel would show after the next connect.
        bool polledFirst;
    };
    const std::vector<Case> cases = {
        {"the CAD runs", false, false},
        {"the CAD has gone", true, false},
        {"after an idle poll gave a wait reason", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connect();
        if (c.polledFirst) {
            // Passing the present count waits for a refresh later than those already seen, so one
            // from an earlier case does not satisfy it.
            ASSERT_TRUE(plugin.WaitFor(plugin.Count()));
            ASSERT_EQ(Read().waitReason, LiveLinkWaitReason::NoActiveKestroPDF);
        }
        if (c.vanished) {
            // The CAD goes only after the link is up, so the disconnect has to release interfaces
            // whose server no longer answers.
            cad.Vanish();
        }

        link->ToggleConnection();

        const LinkStatus status = Read();
        EXPECT_EQ(status.state, LiveLinkState::Disconnected);
        EXPECT_EQ(status.waitReason, LiveLinkWaitReason::None);
        EXPECT_FALSE(status.running);
        EXPECT_FALSE(link->worker.joinable()) << "the worker was joined";
        EXPECT_EQ(cad.OutstandingReferences(), 0);
        EXPECT_EQ(winsim::TotalCoInitializeBalance(), 0);
        EXPECT_EQ(Alerts(), "");
        link.reset();
    }
}

TEST_F(LiveLinkConnect, AutoConnectConnectsBeforeTheConstructorReturnsAndShowsItsFailureThere)
{
    // Set before the link is built, because the constructor itself reads it and connects.
    preferences.liveLinkAutoConnect = true;

    link = std::make_unique<LiveLink>(&preferences);
    EXPECT_EQ(Alerts(), std::string(kCouldNotEstablish) + "\n") << "no CAD yet";
    EXPECT_TRUE(Read().running);
    // Ends the first worker before the CAD starts, so the next result belongs to the second link
    // alone.
    link.reset();

    cad.Start();
    link = std::make_unique<LiveLink>(&preferences);
    EXPECT_EQ(Read().state, LiveLinkState::Waiting);
    EXPECT_EQ(world.host.UserLog().size(), 1u);

    // Without preferences nothing asks for a connection.
    link = std::make_unique<LiveLink>(nullptr);
    // A thread object that is not joinable here shows that no worker was started at all.
    EXPECT_FALSE(link->worker.joinable());
}

TEST_F(LiveLinkConnect, AnAutoConnectAlertTheHostCannotMakeLeavesTheConstructorWithNoWorkerLeft)
{
    const AIErr noString = MakeFourCharCode("NOST");
    preferences.liveLinkAutoConnect = true;
    // The alert for the missing CAD needs a host string. Refusing the first one makes the alert
    // itself throw out of the constructor, at a moment when the worker is already running.
    world.host.FailCall(kAIUnicodeStringSuite, 0, 1, noString);

    // A try block and not a throw expectation, because the error code carried by the exception is
    // checked as well.
    try {
        link = std::make_unique<LiveLink>(&preferences);
        ADD_FAILURE() << "no ai::Error";
    } catch (const ai::Error& error) {
        EXPECT_EQ(error.code(), noString);
    }
    // make_unique threw before the assignment, so the pointer is still empty and no destructor of
    // the link will run to join the worker.
    EXPECT_EQ(link, nullptr);
    // The worker's thread ended: had it not, the unfinished object's thread would have ended the
    // process.
    EXPECT_EQ(winsim::TotalCoInitializeBalance(), 0);
}

TEST_F(LiveLinkConnect, ALiveLinkGoesAtOnceWhetherItsWorkerNeverStartedOrStoppedByItself)
{
    link = std::make_unique<LiveLink>(&preferences);
    Clock::time_point started = Clock::now();
    link.reset();
    EXPECT_LT(Clock::now() - started, 500ms) << "no worker to stop";

    link = std::make_unique<LiveLink>(&preferences);
    link->ToggleConnection();
    ASSERT_TRUE(plugin.WaitFor(0));
    // The worker has to have ended by itself; otherwise the timing below would measure stopping a
    // live one.
    ASSERT_FALSE(Read().running);
    started = Clock::now();
    link.reset();
    // A finished thread stays joinable until it is joined, so the destructor must still do that.
    // The limit of 500 ms is below the one second before an idle poll, so waiting out such a
    // period would be noticed.
    EXPECT_LT(Clock::now() - started, 500ms) << "the stopped worker is joined at once";
}

} // namespace
