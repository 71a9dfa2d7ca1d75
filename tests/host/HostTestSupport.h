// Helpers for the host's own tests: suites fetched through the host's basic suite, and host
// strings made and read back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "AIDocumentSuites.h"
#include "AIShellSuites.h"
#include "IllustratorHost/Host.h"
#include "SPSuites.h"

namespace hosttest {

// Gives tests typed access to the host's suites and an owner for its strings. Acquire records a
// failed fetch as a non-fatal failure, so a test runs on with whatever pointer came back, while
// HostString pairs creation or adoption of a handle with one Destroy.
template <typename Suite> Suite* Acquire(sim::Host& host, const char* name, ai_int32 version)
{
    const void* table = nullptr;
    EXPECT_EQ(host.BasicSuite()->AcquireSuite(name, version, &table), kNoErr) << name;
    return static_cast<Suite*>(const_cast<void*>(table));
}

// A host string, destroyed with the object.
class HostString {
public:
    HostString(AIUnicodeStringSuite* suite, const std::string& bytes,
               ai_int32 encoding = kAIUTF8CharacterEncoding)
        : suite_(suite)
    {
        EXPECT_EQ(suite_->Initialize(&handle_, bytes.data(), static_cast<ai_int32>(bytes.size()), encoding),
                  kNoErr);
    }
    // Takes over a handle that a suite returned; the caller must not destroy it as well.
    HostString(AIUnicodeStringSuite* suite, AIUnicodeStringHandle adopted) : suite_(suite), handle_(adopted)
    {
    }
    ~HostString()
    {
        if (handle_ != nullptr) {
            suite_->Destroy(handle_);
        }
    }
    // A copy would hold the same handle and destroy it twice.
    HostString(const HostString&) = delete;
    HostString& operator=(const HostString&) = delete;

    AIUnicodeStringHandle get() const { return handle_; }
    std::string As(ai_int32 encoding) const
    {
        ai_int32 needed = 0;
        // Asks for the size with no buffer first; the second call then fills a string of just that
        // length.
        EXPECT_EQ(suite_->GetAs(handle_, encoding, nullptr, 0, &needed), kNoErr);
        std::string bytes(static_cast<std::size_t>(needed), '\0');
        EXPECT_EQ(suite_->GetAs(handle_, encoding, bytes.data(), needed, &needed), kNoErr);
        return bytes;
    }
    std::string Utf8() const { return As(kAIUTF8CharacterEncoding); }

private:
    AIUnicodeStringSuite* suite_;
    AIUnicodeStringHandle handle_ = nullptr;
};

} // namespace hosttest
