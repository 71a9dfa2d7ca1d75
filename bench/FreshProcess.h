// Runs this benchmark program again as a fresh process in a role of its own, for measurements
// that must not find the plug-in loaded already: main() hands the role's argument to it.
#pragma once

#include <optional>
#include <string>

namespace kestrobench {

// What the fresh process printed to its standard output; nullopt when it could not be started or
// did not end with status 0.
std::optional<std::string> RunInAFreshProcess(const char* roleArgument);

} // namespace kestrobench
