// SP Access (keeping the plug-in in memory), SP Plug-ins (its name) and SP Blocks (freeing memory
// the host allocated for the plug-in).
#include "SuiteCall.h"
#include "suites/SuiteTables.h"

namespace sim {

namespace {

SPErr AcquirePlugin(HostState& host, SPPluginRef plugin, SPAccessRef* access)
{
    if (access == nullptr) {
        return kBadParameterErr;
    }
    *access = nullptr;
    if (!host.IsPlugin(plugin)) {
        return kBadParameterErr;
    }
    *access = host.plugin.accessRefs.Add({});
    return kNoErr;
}

SPErr ReleasePlugin(HostState& host, SPAccessRef access)
{
    return host.plugin.accessRefs.Remove(access) ? kNoErr : kBadParameterErr;
}

SPErr SetPluginName(HostState& host, SPPluginRef plugin, const char* name)
{
    if (!host.IsPlugin(plugin) || name == nullptr) {
        return kBadParameterErr;
    }
    host.plugin.setName = name;
    return kNoErr;
}

SPErr FreeBlock(HostState& host, void* block)
{
    return host.blocks.Free(block) ? kNoErr : kBadParameterErr;
}

} // namespace

SPAccessSuite gAccessSuite = [] {
    SPAccessSuite suite{}; // reserved slots stay null
    suite.AcquirePlugin = ResultCall<kSPAccessSuite, 0, &AcquirePlugin>::Entry;
    suite.ReleasePlugin = ReleaseCall<kSPAccessSuite, 1, &ReleasePlugin>::Entry;
    return suite;
}();

SPPluginsSuite gPluginsSuite = [] {
    SPPluginsSuite suite{}; // reserved slots stay null
    suite.SetPluginName = ResultCall<kSPPluginsSuite, 23, &SetPluginName>::Entry;
    return suite;
}();

SPBlocksSuite gBlocksSuite = [] {
    SPBlocksSuite suite{}; // reserved slots stay null
    suite.FreeBlock = ReleaseCall<kSPBlocksSuite, 1, &FreeBlock>::Entry;
    return suite;
}();

} // namespace sim
