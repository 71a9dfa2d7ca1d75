// Access references, application contexts and notifier registrations: what the plug-in takes
// from the host for a while and must give back or leave registered; and the one thread the host
// serves.
#include <gtest/gtest.h>

#include <thread>

#include "HostTestSupport.h"

namespace {

TEST(SessionSuites, AccessReferencesAreCountedAndReleasedOnce)
{
    sim::Host host;
    auto* access = hosttest::Acquire<SPAccessSuite>(host, kSPAccessSuite, kSPAccessSuiteVersion);
    SPAccessRef first = nullptr;
    SPAccessRef second = nullptr;
    // Both calls name the same plug-in, and each one counts as a reference that has to be given
    // back by itself.
    ASSERT_EQ(access->AcquirePlugin(host.PluginRef(), &first), kNoErr);
    ASSERT_EQ(access->AcquirePlugin(host.PluginRef(), &second), kNoErr);
    EXPECT_EQ(host.HeldAccessRefs(), 2);
    EXPECT_EQ(access->ReleasePlugin(first), kNoErr);
    // The second reference is still held here, so this fails because the token is used up, not
    // because the count has reached zero. The count must stay at 1 after the refusal.
    EXPECT_EQ(access->ReleasePlugin(first), kBadParameterErr);
    EXPECT_EQ(host.HeldAccessRefs(), 1);
    SPAccessRef stranger = nullptr;
    EXPECT_EQ(access->AcquirePlugin(nullptr, &stranger), kBadParameterErr);
    EXPECT_EQ(access->ReleasePlugin(second), kNoErr);
}

TEST(SessionSuites, EveryPushedContextMustBePoppedWithItsOwnToken)
{
    sim::Host host;
    auto* contexts = hosttest::Acquire<AIContextSuite>(host, kAIContextSuite, kAIContextSuiteVersion);
    AIAppContextHandle outer = nullptr;
    AIAppContextHandle inner = nullptr;
    ASSERT_EQ(contexts->PushAppContext(host.PluginRef(), &outer), kNoErr);
    ASSERT_EQ(contexts->PushAppContext(host.PluginRef(), &inner), kNoErr);
    // The tokens must differ although both contexts belong to the same plug-in, or a pop could not
    // tell which push it ends.
    EXPECT_NE(outer, inner);
    EXPECT_EQ(host.Live(sim::HostObject::AppContext), 2);
    // Contexts are popped innermost first. The two refused pops that follow, with a used token and
    // with null, must leave the outer context in place.
    EXPECT_EQ(contexts->PopAppContext(inner), kNoErr);
    EXPECT_EQ(contexts->PopAppContext(inner), kBadParameterErr);
    EXPECT_EQ(contexts->PopAppContext(nullptr), kBadParameterErr);
    // A result of 0 from find means that the report begins with this text, so one context is still
    // listed.
    EXPECT_EQ(host.Outstanding().find("AppContext: 1"), 0U);
    EXPECT_EQ(contexts->PopAppContext(outer), kNoErr);
    EXPECT_EQ(host.Live(sim::HostObject::AppContext), 0);
}

TEST(SessionSuites, NotifiersAndTheNameAreRecorded)
{
    sim::Host host;
    auto* notifiers = hosttest::Acquire<AINotifierSuite>(host, kAINotifierSuite, kAINotifierSuiteVersion);
    auto* plugins = hosttest::Acquire<SPPluginsSuite>(host, kSPPluginsSuite, kSPPluginsSuiteVersion);
    AINotifierHandle opened = nullptr;
    AINotifierHandle saved = nullptr;
    ASSERT_EQ(notifiers->AddNotifier(host.PluginRef(), "P", kAIDocumentOpenedNotifier, &opened), kNoErr);
    // The two registrations share plug-in and name and differ in type, yet each gets its own
    // handle. The host keeps them in the order they were added, so index 1 is the saved notifier.
    ASSERT_EQ(notifiers->AddNotifier(host.PluginRef(), "P", kAIDocumentSavedNotifier, &saved), kNoErr);
    EXPECT_NE(opened, saved);
    ASSERT_EQ(host.Notifiers().size(), 2U);
    EXPECT_EQ(host.Notifiers()[1].type, kAIDocumentSavedNotifier);
    ASSERT_EQ(plugins->SetPluginName(host.PluginRef(), "IllustratorKestroPlugin"), kNoErr);
    EXPECT_EQ(host.PluginName(), "IllustratorKestroPlugin");
}

TEST(SessionSuites, ACallFromAnotherThreadThanTheHostsIsRefusedAndBooked)
{
    sim::Host host;
    auto* strings =
        hosttest::Acquire<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    hosttest::HostString text(strings, "abc");
    // Both results start with values opposite to the expected ones, so the checks below fail if
    // the worker's calls never write them.
    AIErr made = kNoErr;
    ai_int32 length = -1;
    // The lambda writes to locals by reference. Joining before the checks keeps those locals alive
    // long enough and orders the writes before the reads.
    std::thread worker([&] {
        AIUnicodeStringHandle handle = nullptr;
        made = strings->Initialize(&handle, "x", 1, kAIUTF8CharacterEncoding);
        length = strings->Length(text.get());
    });
    worker.join();
    EXPECT_EQ(made, kCantHappenErr);
    // Length has no error code to return, so its refusal shows as 0 although the string has three
    // characters.
    EXPECT_EQ(length, 0);
    // The one live string is the text made above on the host's thread; the refused Initialize must
    // not have added another.
    EXPECT_EQ(host.Live(sim::HostObject::UnicodeString), 1) << "nothing was served";
    // Both calls of the worker are counted, and the report names the first of them, Initialize, by
    // its suite and number.
    EXPECT_NE(host.Outstanding().find("calls from another thread: 2 (first: AI Unicode String Suite 0)\n"),
              std::string::npos)
        << host.Outstanding();
    EXPECT_EQ(strings->Length(text.get()), 3) << "the host's own thread is served";
}

} // namespace
