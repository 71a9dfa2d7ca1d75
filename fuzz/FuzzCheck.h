// The properties a fuzz target checks. A violated one stops the run whatever the build type, and
// libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                                \
    ((condition) ? static_cast<void>(0) : kestro_fuzz::PropertyViolated(#condition, __FILE__, __LINE__))

namespace kestro_fuzz {

[[noreturn]] inline void PropertyViolated(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property violated: %s\n", file, line, condition);
    std::abort();
}

} // namespace kestro_fuzz
