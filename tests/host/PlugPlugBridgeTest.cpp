// The CEP bridge stand-in as a plug-in and a test meet it: registrations per call, delivery on the
// calling thread that skips a registration an earlier listener ended, dispatch from two threads, a
// record of dispatched events that can be emptied, a wait for the next event of a type, and refused
// panel calls.
#include <dlfcn.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PlugPlug.h"
#include "PlugPlugSim/Bridge.h"

namespace {

// Exercises the simulated CEP bridge from both sides at once. A test holds a plugplugsim::Bridge
// to send events and inspect state, while EntryPoints calls the library's exported functions as a
// plug-in does. Both must see the same state: what is registered or dispatched through the exports
// shows up in the bridge's counts and record. Listeners receive a Calls pointer as their context
// and append to its log, which captures the order of delivery.
constexpr char kType[] = "com.adobe.csxs.events.illustratorkestroui.Test";

// The plug-in's view: the entry points resolved by name from the same file.
struct EntryPoints {
    EntryPoints()
    {
        const std::string file = std::string(KESTRO_APPLICATION_FOLDER) + "/PlugPlugOwl.dll";
        // RTLD_LOCAL keeps the library's symbols out of the global scope, so they are looked up
        // through this handle.
        handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        add = reinterpret_cast<PlugPlugAddEventListenerFn>(dlsym(handle, "PlugPlugAddEventListener"));
        remove =
            reinterpret_cast<PlugPlugRemoveEventListenerFn>(dlsym(handle, "PlugPlugRemoveEventListener"));
        dispatch = reinterpret_cast<PlugPlugDispatchEventFn>(dlsym(handle, "PlugPlugDispatchEvent"));
        load = reinterpret_cast<PlugPlugLoadExtensionFn>(dlsym(handle, "PlugPlugLoadExtension"));
    }
    // The four function pointers must not be called after this.
    ~EntryPoints() { dlclose(handle); }
    // A copy would close the same handle twice.
    EntryPoints(const EntryPoints&) = delete;
    EntryPoints& operator=(const EntryPoints&) = delete;

    void* handle;
    PlugPlugAddEventListenerFn add;
    PlugPlugRemoveEventListenerFn remove;
    PlugPlugDispatchEventFn dispatch;
    PlugPlugLoadExtensionFn load;
};

struct Calls {
    std::vector<std::string> log;
    // Needed by RemovesSecond alone; it stays null where that listener is not registered.
    EntryPoints* entries = nullptr;
};

void First(const CsxsEvent* event, void* context)
{
    auto* calls = static_cast<Calls*>(context);
    // Appending a null pointer to a std::string is undefined, so events that reach this listener
    // must carry data.
    calls->log.push_back(std::string("first:") + event->data);
}

void Second(const CsxsEvent*, void* context)
{
    static_cast<Calls*>(context)->log.push_back("second");
}

void RemovesSecond(const CsxsEvent*, void* context)
{
    auto* calls = static_cast<Calls*>(context);
    calls->log.push_back("remover");
    // Runs while the bridge is still delivering the event. The context has to be the pointer
    // Second was registered with, or nothing matches.
    calls->entries->remove(kType, &Second, context);
}

TEST(PlugPlugBridge, DeliversInRegistrationOrderAndSkipsARegistrationEndedDuringTheDelivery)
{
    plugplugsim::Bridge bridge(KESTRO_APPLICATION_FOLDER);
    EntryPoints entries;
    Calls calls{{}, &entries};
    ASSERT_EQ(entries.add(kType, &First, &calls), kPlugPlugErrorCodeSuccess);
    ASSERT_EQ(entries.add(kType, &RemovesSecond, &calls), kPlugPlugErrorCodeSuccess);
    ASSERT_EQ(entries.add(kType, &Second, &calls), kPlugPlugErrorCodeSuccess);
    ASSERT_EQ(entries.add("other", &First, &calls), kPlugPlugErrorCodeSuccess);

    // Three registrations match the type, but RemovesSecond ends the third before its turn, so two
    // are delivered. The listener under "other" would show up as an extra "first:x".
    EXPECT_EQ(bridge.Send(kType, nullptr, "x"), 2);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"first:x", "remover"}));
    EXPECT_EQ(bridge.ListenerCount(kType), 2);
    // Removal needs all three values to match.
    EXPECT_EQ(entries.remove(kType, &First, nullptr), kPlugPlugErrorCodeNotFound);
    EXPECT_EQ(entries.add(nullptr, &First, &calls), kPlugPlugErrorCodeBadParameter);
}

TEST(PlugPlugBridge, RecordsEventsDispatchedFromTwoThreads)
{
    plugplugsim::Bridge bridge(KESTRO_APPLICATION_FOLDER);
    EntryPoints entries;
    auto send = [&entries](const char* appId) {
        for (int n = 0; n < 200; ++n) {
            const std::string data = std::to_string(n);
            // The event only points at the characters of data, so the string has to outlive the
            // dispatch call.
            const CsxsEvent event{kType, 1, appId, nullptr, data.c_str()};
            entries.dispatch(&event);
        }
    };
    std::thread worker(send, "worker");
    send("main");
    // Joining first guarantees that all 200 of the worker's dispatches are over before the record
    // is read.
    worker.join();

    const std::vector<plugplugsim::DispatchedEvent> sent = bridge.Dispatched(kType);
    ASSERT_EQ(sent.size(), 400u);
    int fromWorker = 0;
    for (const plugplugsim::DispatchedEvent& event : sent) {
        fromWorker += event.appId == "worker" ? 1 : 0;
        // A null extension id is recorded as absent, not as an empty string.
        EXPECT_EQ(event.extensionId, std::nullopt);
    }
    EXPECT_EQ(fromWorker, 200);
}

TEST(PlugPlugBridge, ATestWaitsForTheNextEventOfATypeFromAnotherThread)
{
    plugplugsim::Bridge bridge(KESTRO_APPLICATION_FOLDER);
    EntryPoints entries;
    const CsxsEvent earlier{kType, 1, nullptr, nullptr, "earlier"};
    entries.dispatch(&earlier);
    // Counts events of every type. Taken before the worker starts, it makes the later wait correct
    // even if the worker dispatches first.
    const std::size_t mark = bridge.DispatchedCount();
    // "earlier" has the right type, so a wait that ignored the mark would return it here.
    EXPECT_FALSE(bridge.WaitForDispatched(kType, mark, std::chrono::milliseconds(10)))
        << "none since the mark";

    std::thread worker([&entries] {
        const CsxsEvent other{"other", 1, nullptr, nullptr, "no"};
        const CsxsEvent wanted{kType, 1, nullptr, nullptr, "refreshed"};
        entries.dispatch(&other);
        entries.dispatch(&wanted);
    });
    const std::optional<plugplugsim::DispatchedEvent> next =
        bridge.WaitForDispatched(kType, mark, std::chrono::seconds(10));
    // Join before the assertion: a failed ASSERT returns, and destroying a joinable thread
    // terminates the process.
    worker.join();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->data, "refreshed");
}

TEST(PlugPlugBridge, ForgettingTheDispatchedEventsKeepsRegistrationsAndOpenPanels)
{
    plugplugsim::Bridge bridge(KESTRO_APPLICATION_FOLDER);
    EntryPoints entries;
    Calls calls;
    ASSERT_EQ(entries.add(kType, &Second, &calls), kPlugPlugErrorCodeSuccess);
    ASSERT_EQ(entries.load("com.example.panel"), kPlugPlugErrorCodeSuccess);
    const CsxsEvent event{kType, 1, "app", nullptr, "x"};
    ASSERT_EQ(entries.dispatch(&event), kPlugPlugErrorCodeSuccess);

    bridge.ForgetDispatched();

    EXPECT_TRUE(bridge.Dispatched().empty());
    EXPECT_EQ(bridge.ListenerCount(kType), 1);
    EXPECT_TRUE(bridge.IsExtensionOpen("com.example.panel"));
    // Successful removal shows the registration itself survived, not just the count.
    EXPECT_EQ(entries.remove(kType, &Second, &calls), kPlugPlugErrorCodeSuccess);
}

TEST(PlugPlugBridge, RefusedPanelCallsOpenNothing)
{
    plugplugsim::Bridge bridge(KESTRO_APPLICATION_FOLDER);
    EntryPoints entries;
    bridge.FailExtensionCalls(kPlugPlugErrorCodeExtensionLoadFailed);
    EXPECT_EQ(entries.load("com.example.panel"), kPlugPlugErrorCodeExtensionLoadFailed);
    EXPECT_EQ(bridge.OpenExtensionCount(), 0);
    // Setting the success code ends the refusals, and the panel refused before can now open.
    bridge.FailExtensionCalls(kPlugPlugErrorCodeSuccess);
    EXPECT_EQ(entries.load("com.example.panel"), kPlugPlugErrorCodeSuccess);
    EXPECT_TRUE(bridge.IsExtensionOpen("com.example.panel"));
}

} // namespace
