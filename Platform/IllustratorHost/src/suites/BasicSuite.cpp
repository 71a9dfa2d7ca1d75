// The basic suite: every other suite is handed out here, by exact name and version.
#include <cstring>

#include "SuiteCall.h"
#include "suites/SuiteTables.h"

namespace sim {

namespace {

// A linear search that needs a name that is not null, because strcmp reads it. The version must be
// equal; a newer one does not stand in for an older one.
const ServedSuite* Find(const char* name, ai_int32 version)
{
    for (const ServedSuite& suite : ServedSuites()) {
        if (std::strcmp(suite.name, name) == 0 && suite.version == version) {
            return &suite;
        }
    }
    return nullptr;
}

SPErr AcquireSuite(HostState& host, const char* name, ai_int32 version, const void** suite)
{
    if (suite == nullptr) {
        return kBadParameterErr;
    }
    *suite = nullptr;
    if (name == nullptr) {
        return kBadParameterErr;
    }
    const ServedSuite* served = Find(name, version);
    // A suite on the refused list gets the same answer as one that is not served, so the plug-in
    // cannot tell them apart.
    if (served == nullptr || host.refusedSuites.contains(name)) {
        return kSuiteNotFoundErr;
    }
    // The first acquire creates the count at zero and raises it to 1. Each pair of name and
    // version has its own count.
    ++host.heldSuites[{name, version}];
    host.acquireLog.emplace_back(name);
    *suite = served->table;
    return kNoErr;
}

SPErr ReleaseSuite(HostState& host, const char* name, ai_int32 version)
{
    if (name == nullptr) {
        return kBadParameterErr;
    }
    auto held = host.heldSuites.find({name, version});
    // A count stays in the map at zero after its last release, so both cases mean nothing is held.
    // After two acquires, two releases succeed and a third is refused without being logged.
    if (held == host.heldSuites.end() || held->second == 0) {
        return kBadParameterErr;
    }
    --held->second;
    host.releaseLog.emplace_back(name);
    return kNoErr;
}

} // namespace

SPBasicSuite gBasicSuite = [] {
    SPBasicSuite suite{}; // reserved slots stay null
    suite.AcquireSuite = ResultCall<kBasicSuiteName, 0, &AcquireSuite>::Entry;
    suite.ReleaseSuite = ReleaseCall<kBasicSuiteName, 1, &ReleaseSuite>::Entry;
    return suite;
}();

} // namespace sim
