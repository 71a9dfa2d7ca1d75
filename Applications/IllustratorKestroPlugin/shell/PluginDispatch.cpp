// Plugin::OnMessage: the dispatcher. Callers, and inside a caller its selectors, are compared as
// whole strings in the order of the tables below; the first match decides, and what matches
// nothing is "!MSG".
#include <cstring>
#include <span>

#include "base/AppContextScope.h"
#include "shell/Plugin.h"

namespace {

using Handler = ASErr (*)(Plugin& plugin, const char* selector, SPMessageData* message);

// One row of a selector table. The handlers are lambdas without captures, so they convert to plain
// function pointers and the tables can be constexpr; the object they act on comes in as `plugin`.
struct SelectorRoute {
    const char* selector;
    Handler handler;
};

// A row uses either `selectors` or `anySelector`. The search tests `anySelector` first, so a row
// that set both would never reach its table. The span only points at its rows, which is why the
// tables it views are static.
struct CallerRoute {
    const char* caller;
    std::span<const SelectorRoute> selectors; // empty: `anySelector` takes every selector
    Handler anySelector;
};

// Compares the characters, not the addresses, because the host's strings need not be the constants
// used here. Neither pointer may be null.
bool Same(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// Every message record begins with SPMessageData, so the header's address is the record's.
template <typename Record> Record* As(SPMessageData* message)
{
    // Nothing is checked here: the caller and selector that led to the route are the only evidence
    // of the record's real type, so a row must name the record that belongs to its message.
    return reinterpret_cast<Record*>(message);
}

} // namespace

// Searches in two steps, caller first and then selector, because selector strings repeat between
// callers: "AI Go" goes to OnMenuGo under "AI Menu" but to OnTimer under "AI Timer". The chosen
// operation's result is returned unchanged; PluginMain later turns "!MSG" into 0 and passes other
// non-zero codes to HandleError.
ASErr Plugin::OnMessage(const char* caller, const char* selector, SPMessageData* message)
{
    // Runs for every message, even one that matches no route. The result is dropped, so a suite
    // that is still missing does not keep the message from its operation.
    AcquireMissingSuites();

    // Inside a member, so that the routes may reach the protected notification handling.
    static constexpr SelectorRoute access[] = {
        {kSPAccessUnloadSelector,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnUnload(As<SPAccessMessage>(m)); }},
        {kSPAccessReloadSelector,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnReload(As<SPAccessMessage>(m)); }},
    };
    // Start-up has already run when its message gets here: PluginMain calls OnStartup itself and
    // then lets the message continue, so this row only answers success. Shutdown has no row
    // because PluginMain handles it without dispatching.
    static constexpr SelectorRoute spInterface[] = {
        {kSPInterfaceAboutSelector, [](Plugin&, const char*, SPMessageData*) { return kNoErr; }},
        {kSPInterfaceStartupSelector, [](Plugin&, const char*, SPMessageData*) { return kNoErr; }},
    };
    // Turns the bool into a result code. The code for a purge is not kNoErr, so PluginMain also
    // takes it through HandleError before the host receives it.
    static constexpr SelectorRoute cache[] = {
        {kSPPluginPurgeCachesSelector,
         [](Plugin& p, const char*, SPMessageData*) {
             return p.OnPurgeCaches() ? kPurgedSomethingErr : kNoErr;
         }},
    };
    static constexpr SelectorRoute properties[] = {
        {kSPPropertiesAcquireSelector,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnAcquireProperty(m); }},
        {kSPPropertiesReleaseSelector,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnReleaseProperty(m); }},
    };
    // Passes the selector on, unlike the table handlers, because no table has matched it yet and
    // HandleNotification must compare it itself.
    static constexpr Handler notification = [](Plugin& p, const char* s, SPMessageData* m) {
        return p.HandleNotification(s, As<AINotifierMessage>(m));
    };
    // The file format table has the same selector constant; the caller alone decides between
    // OnDoAction and OnFileFormatDoAction.
    static constexpr SelectorRoute action[] = {
        {kDoActionSelector, [](Plugin& p, const char*, SPMessageData* m) { return p.OnDoAction(m); }},
    };
    static constexpr SelectorRoute menu[] = {
        {kSelectorAIGoMenuItem,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnMenuGo(As<AIMenuMessage>(m)); }},
        {kSelectorAIUpdateMenuItem,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnMenuUpdate(As<AIMenuMessage>(m)); }},
    };
    static constexpr SelectorRoute filter[] = {
        {kSelectorAIGetFilterParameters,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnFilterGetParameters(m); }},
        {kSelectorAIGoFilter, [](Plugin& p, const char*, SPMessageData* m) { return p.OnFilterGo(m); }},
    };
    static constexpr SelectorRoute pluginGroup[] = {
        {kSelectorAINotifyEdits,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnPluginGroupNotifyEdits(m); }},
        {kSelectorAIUpdateArt,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnPluginGroupUpdate(m); }},
    };
    static constexpr SelectorRoute fileFormat[] = {
        {kSelectorAIGetFileFormatParameters,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnFileFormatGetParameters(m); }},
        {kSelectorAIGoFileFormat,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnFileFormatGo(m); }},
        {kSelectorAICheckFileFormat,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnFileFormatCheck(m); }},
        {kSelectorAIUpdateFileFormat,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnFileFormatUpdate(m); }},
        {kDoActionSelector,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnFileFormatDoAction(m); }},
    };
    // In the base class the last three operations answer kNoErr and the other seven "!MSG".
    // Through PluginMain the host sees 0 for both.
    static constexpr SelectorRoute tool[] = {
        {kSelectorAIEditToolOptions,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnToolEditOptions(m); }},
        {kSelectorAITrackToolCursor,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnToolTrackCursor(m); }},
        {kSelectorAIToolMouseDown,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnToolMouseDown(m); }},
        {kSelectorAIToolMouseDrag,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnToolMouseDrag(m); }},
        {kSelectorAIToolMouseUp, [](Plugin& p, const char*, SPMessageData* m) { return p.OnToolMouseUp(m); }},
        {kSelectorAISelectTool, [](Plugin& p, const char*, SPMessageData* m) { return p.OnToolSelect(m); }},
        {kSelectorAIDeselectTool,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnToolDeselect(m); }},
        {kSelectorAIReselectTool,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnToolReselect(m); }},
        {kSelectorAIToolDecreaseDiameter,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnToolDecreaseDiameter(m); }},
        {kSelectorAIToolIncreaseDiameter,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnToolIncreaseDiameter(m); }},
    };
    // Scale Parameters is compared before Convert Color Space, although its slot comes after.
    static constexpr SelectorRoute liveEffect[] = {
        {kSelectorAIEditLiveEffectParameters,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnLiveEffectEditParameters(m); }},
        {kSelectorAIGoLiveEffect,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnLiveEffectGoLive(m); }},
        {kSelectorAILiveEffectInterpolate,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnLiveEffectInterpolateParameters(m); }},
        {kSelectorAILiveEffectInputType,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnLiveEffectInputType(m); }},
        {kSelectorAILiveEffectScaleParameters,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnLiveEffectScaleParameters(m); }},
        {kSelectorAILiveEffectConverColorSpace,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnLiveEffectConvertColorSpace(m); }},
        {kSelectorAILiveEffectAdjustColors,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnLiveEffectAdjustColors(m); }},
        {kSelectorAILiveEffectHandleMerge,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnLiveEffectHandleMerge(m); }},
    };
    static constexpr SelectorRoute timer[] = {
        {kSelectorAIGoTimer, [](Plugin& p, const char*, SPMessageData* m) { return p.OnTimer(m); }},
    };
    static constexpr SelectorRoute clipboard[] = {
        {kSelectorAIGoClipboard, [](Plugin& p, const char*, SPMessageData* m) { return p.OnClipboardGo(m); }},
        {kSelectorAICanCopyClipboard,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnClipboardCanCopy(m); }},
        {kSelectorAICloneClipboard,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnClipboardClone(m); }},
        {kSelectorAIDisposeClipboard,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnClipboardDispose(m); }},
    };
    static constexpr SelectorRoute workspace[] = {
        {kAIWSWriteSelector, [](Plugin& p, const char*, SPMessageData* m) { return p.OnWriteWorkspace(m); }},
        {kAIWSRestoreSelector,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnRestoreWorkspace(m); }},
        {kAIWSDefaultSelector,
         [](Plugin& p, const char*, SPMessageData* m) { return p.OnDefaultWorkspace(m); }},
    };
    // Each caller has one row. A second row for the same caller would never be reached, so a new
    // selector belongs in that caller's existing table.
    static constexpr CallerRoute callers[] = {
        {kSPAccessCaller, access, nullptr},
        {kSPInterfaceCaller, spInterface, nullptr},
        {kSPCacheCaller, cache, nullptr},
        {kSPPropertiesCaller, properties, nullptr},
        {kCallerAINotify, {}, notification},
        {kActionCaller, action, nullptr},
        {kCallerAIMenu, menu, nullptr},
        {kCallerAIFilter, filter, nullptr},
        {kCallerAIPluginGroup, pluginGroup, nullptr},
        {kCallerAIFileFormat, fileFormat, nullptr},
        {kCallerAITool, tool, nullptr},
        {kCallerAILiveEffect, liveEffect, nullptr},
        {kCallerAITimer, timer, nullptr},
        {kCallerAIClipboard, clipboard, nullptr},
        {kAIWorkspaceCaller, workspace, nullptr},
    };

    for (const CallerRoute& route : callers) {
        if (!Same(caller, route.caller)) {
            continue;
        }
        // Must come before the table search: the notifier row has an empty table, and every
        // notification would otherwise end as "!MSG".
        if (route.anySelector != nullptr) {
            return route.anySelector(*this, selector, message);
        }
        for (const SelectorRoute& candidate : route.selectors) {
            if (Same(selector, candidate.selector)) {
                return candidate.handler(*this, selector, message);
            }
        }
        // A known caller ends the search even when its selector is unknown. For example, "AI
        // Timer" with "AI Update" stops here, although "AI Menu" has a route for that selector.
        return kUnhandledMsgErr;
    }
    return kUnhandledMsgErr;
}

// A notification can reach two operations: the one for its notifier handle, then the general
// OnNotify.
ASErr Plugin::HandleNotification(const char* selector, AINotifierMessage* message)
{
    // Lives until the return, so all the operations called below run inside the context.
    AppContextScope context(message->d.self);
    // Stays the answer when neither handle matches and the selector is not "AI Notify".
    ASErr result = kUnhandledMsgErr;
    // Start and shut-down are told apart by notifier handle, not by selector, so this step runs
    // whatever the selector is.
    if (message->notifier == appStartedNotifier) {
        result = OnApplicationStarted();
    } else if (message->notifier == appShutdownNotifier) {
        result = OnApplicationShutdown();
    }
    // A real failure from the step above skips OnNotify and is returned. Otherwise OnNotify's
    // result replaces the earlier one: if OnApplicationStarted gives kNoErr and OnNotify gives an
    // error, the error is the answer.
    if ((result == kNoErr || result == kUnhandledMsgErr) && Same(selector, kSelectorAINotify)) {
        result = OnNotify(message);
    }
    return result;
}
