// Suites acquired from the simulated host into the plug-in's global suite pointers, for tests and
// benchmarks that call the plug-in's code directly: given back newest first, each pointer cleared
// as its suite goes. [main-thread]
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Suites.h"

class HeldSuites {
public:
    HeldSuites() = default;
    ~HeldSuites() { ReleaseAll(); }
    HeldSuites(const HeldSuites&) = delete;
    HeldSuites& operator=(const HeldSuites&) = delete;

    // Through sSPBasic. The host's answer; a refused suite leaves the pointer null and is not held.
    template <typename Suite> SPErr Acquire(const char* name, ai_int32 version, Suite*& global)
    {
        const void* suite = nullptr;
        const SPErr result = sSPBasic->AcquireSuite(name, version, &suite);
        global = static_cast<Suite*>(const_cast<void*>(suite));
        if (result == kNoErr) {
            held_.push_back({name, version, [&global] { global = nullptr; }});
        }
        return result;
    }

    void ReleaseAll()
    {
        while (!held_.empty()) {
            Held& last = held_.back();
            sSPBasic->ReleaseSuite(last.name.c_str(), last.version);
            last.clear();
            held_.pop_back();
        }
    }

private:
    struct Held {
        std::string name;
        ai_int32 version;
        std::function<void()> clear;
    };
    std::vector<Held> held_;
};
