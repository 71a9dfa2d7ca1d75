// The fresh process of the first start-up benchmark (StartupBench.cpp).
#pragma once

namespace kestrobench {

inline constexpr char kFirstStartupRole[] = "--first-start-up";

// Makes a host, loads the plug-in, starts it and shuts it down, and prints the nanoseconds the load
// took and the nanoseconds of the whole; 0 when all went well.
int FirstStartupInThisProcess();

} // namespace kestrobench
