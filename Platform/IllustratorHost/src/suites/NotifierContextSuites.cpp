// AI Notifier (registrations the host sends notifications to) and AI Context (application
// contexts around work the plug-in does outside a host message).
#include "SuiteCall.h"
#include "suites/SuiteTables.h"

namespace sim {

namespace {

AIErr AddNotifier(HostState& host, SPPluginRef self, const char* name, const char* type,
                  AINotifierHandle* notifier)
{
    if (notifier == nullptr) {
        return kBadParameterErr;
    }
    *notifier = nullptr;
    if (!host.IsPlugin(self) || name == nullptr || type == nullptr) {
        return kBadParameterErr;
    }
    *notifier = host.notifiers.Add({name, type});
    return kNoErr;
}

AIErr PushAppContext(HostState& host, SPPluginRef plugin, AIAppContextHandle* appContext)
{
    if (appContext == nullptr) {
        return kBadParameterErr;
    }
    *appContext = nullptr;
    if (!host.IsPlugin(plugin)) {
        return kBadParameterErr;
    }
    *appContext = host.appContexts.Add({});
    return kNoErr;
}

AIErr PopAppContext(HostState& host, AIAppContextHandle appContext)
{
    return host.appContexts.Remove(appContext) ? kNoErr : kBadParameterErr;
}

} // namespace

AINotifierSuite gNotifierSuite = [] {
    AINotifierSuite suite{}; // reserved slots stay null
    suite.AddNotifier = ResultCall<kAINotifierSuite, 0, &AddNotifier>::Entry;
    return suite;
}();

AIContextSuite gContextSuite = [] {
    AIContextSuite suite{}; // reserved slots stay null
    suite.PushAppContext = ResultCall<kAIContextSuite, 1, &PushAppContext>::Entry;
    suite.PopAppContext = ReleaseCall<kAIContextSuite, 2, &PopAppContext>::Entry;
    return suite;
}();

} // namespace sim
