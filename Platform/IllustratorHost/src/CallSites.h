// Suite operations interned once, process-wide, to small numbers, so that a call finds its entry in
// a host's call table by index instead of by name. [any-thread, under the registry's own lock]
#pragma once

#include <cstdint>
#include <string_view>

namespace sim {

using CallId = std::uint16_t;
inline constexpr CallId kNoCall = UINT16_MAX;

enum class CallKind : std::uint8_t {
    Unknown, // named by a test before the host served it
    Result,  // returns a result code, so a fault can fail it
    Release, // returns a result code and gives a host object back
    Value,   // returns a value instead of a result code: counted, never failed
};

// A suite operation: its suite's name and its position in the suite table.
struct CallSite {
    const char* suite = nullptr; // lives as long as the process
    int position = 0;
    CallKind kind = CallKind::Unknown;
};

// The operation's number; the first call for it makes one. A known kind is recorded.
CallId InternCall(std::string_view suite, int position, CallKind kind = CallKind::Unknown);
CallSite SiteOf(CallId id);

} // namespace sim
