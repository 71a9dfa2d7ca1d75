// A simulated host run inside the test process, for unit tests that call plug-in code directly:
// it points sSPBasic at the host's basic suite, acquires suites into the plug-in's global pointers
// and gives them back, so a test can end by checking that the host holds nothing of ours.
#pragma once

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "HeldSuites.h"
#include "IllustratorHost/Host.h"
#include "base/Suites.h"

class InProcessHost {
public:
    explicit InProcessHost(sim::HostOptions options = {}) : host(std::move(options))
    {
        sSPBasic = host.BasicSuite();
    }

    InProcessHost(const InProcessHost&) = delete;
    InProcessHost& operator=(const InProcessHost&) = delete;

    ~InProcessHost()
    {
        ReleaseSuites();
        sSPBasic = nullptr;
    }

    // Acquires the suite into its global pointer; a refused suite fails the test and leaves the
    // pointer null.
    template <typename Suite> void Acquire(const char* name, ai_int32 version, Suite*& global)
    {
        ASSERT_EQ(held_.Acquire(name, version, global), kNoErr) << name;
    }

    // Gives back every acquired suite, newest first, and clears their global pointers.
    void ReleaseSuites() { held_.ReleaseAll(); }

    // What the host still holds once the suites are back: empty when nothing leaked.
    std::string ReleaseAndReportOutstanding()
    {
        ReleaseSuites();
        return host.Outstanding();
    }

    sim::Host host;

private:
    HeldSuites held_;
};
