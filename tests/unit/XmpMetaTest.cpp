// The XMP toolkit wrapper refuses a packet that nests too deeply for the toolkit's recursive parse,
// before the toolkit sees it, as it refuses one that does not parse. Checked on a stack of 1 MB,
// the size of a Windows main thread.
#include <gtest/gtest.h>

#include <exempi/xmperrors.h>
#include <pthread.h>

#include <exception>
#include <functional>
#include <string>

#include "cadpdf/XmpMeta.h"
#include "integration/KestroDocuments.h"

namespace {

constexpr std::size_t kWindowsMainThreadStack = 1024 * 1024;

// Runs the work on a thread of its own with a stack of the given size, and waits for it.
void RunOnStack(std::size_t stackBytes, const std::function<void()>& work)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackBytes), 0);
    std::exception_ptr thrown;
    struct Job {
        const std::function<void()>* work;
        std::exception_ptr* thrown;
    } job{&work, &thrown};
    pthread_t thread;
    const int created = pthread_create(
        &thread, &attributes,
        [](void* context) -> void* {
            Job& running = *static_cast<Job*>(context);
            try {
                (*running.work)();
            } catch (...) {
                *running.thrown = std::current_exception();
            }
            return nullptr;
        },
        &job);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(created, 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    if (thrown) {
        std::rethrow_exception(thrown);
    }
}

// What parsing a packet of the given depth gives: the author, or the error it raised.
std::string ParseAndReadAuthor(std::size_t depth)
{
    const std::string packet = kestro::NestedPacket(depth);
    std::string outcome;
    RunOnStack(kWindowsMainThreadStack, [&] {
        try {
            XmpMeta meta;
            meta.ParseFromBuffer(packet.data(), packet.size());
            outcome = meta.GetProperty(NS_XAP, "Author").value_or("(absent)");
        } catch (const XMP_Error& error) {
            outcome = "XMP_Error " + std::to_string(error.GetID());
        }
    });
    return outcome;
}

TEST(XmpMeta, APacketNestedToTheBoundParses)
{
    EXPECT_EQ(ParseAndReadAuthor(12), "Brund Software") << "as deep as a real packet";
    EXPECT_EQ(ParseAndReadAuthor(XmpMeta::kDeepestNesting), "Brund Software");
}

TEST(XmpMeta, APacketNestedPastTheBoundIsRefusedAsBadXml)
{
    const std::string refused = "XMP_Error " + std::to_string(XMPErr_BadXML);
    EXPECT_EQ(ParseAndReadAuthor(XmpMeta::kDeepestNesting + 1), refused);
    EXPECT_EQ(ParseAndReadAuthor(8000), refused) << "deep enough to overflow this stack";
    EXPECT_EQ(ParseAndReadAuthor(60000), refused) << "deep enough to overflow 8 MB";
}

} // namespace
