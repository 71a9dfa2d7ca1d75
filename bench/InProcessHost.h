// A simulated host in the benchmark's process, for benchmarks that run the plug-in's code directly:
// it points sSPBasic at the host's basic suite and holds the suites acquired into the plug-in's
// global pointers until it goes. The dictionary is built in the host's language before any worker
// reads it, as the plug-in's start-up builds it.
#pragma once

#include <string>

#include "HeldSuites.h"
#include "IllustratorHost/Host.h"
#include "base/Converter.h"
#include "base/Suites.h"
#include "strings/StringDictionary.h"

namespace kestrobench {

class InProcessHost {
public:
    InProcessHost()
    {
        sSPBasic = host.BasicSuite();
        // The dictionary asks the host for its language; design records read the document's metadata.
        Acquire(kAIDocumentSuite, kAIDocumentSuiteVersion, sAIDocument);
        Acquire(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion, sAIStringFormatUtils);
        Acquire(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks);
        StringDictionary::Instance();
    }
    ~InProcessHost()
    {
        suites_.ReleaseAll();
        sSPBasic = nullptr;
    }
    InProcessHost(const InProcessHost&) = delete;
    InProcessHost& operator=(const InProcessHost&) = delete;

    template <typename Suite> void Acquire(const char* name, ai_int32 version, Suite*& global)
    {
        suites_.Acquire(name, version, global);
    }

    sim::Host host;

private:
    HeldSuites suites_;
};

// Design records lend a converter they never use here.
class NoConverter : public Converter {
public:
    std::string Convert(const std::string& text) override { return text; }
};

} // namespace kestrobench
