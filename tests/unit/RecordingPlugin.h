// A Plugin that records which of its operations the dispatcher reached, in order, and answers as
// Plugin does unless a test scripts another answer. It exposes the framework state tests observe.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/Plugin.h"
#include "shell/SuiteAcquirer.h"

// Stands in for the real plugin in dispatcher tests by overriding its operations, noting each call
// and then returning either a scripted code or the base class's result. Most overrides run the
// base operation first and pass its result to Answer, which records the name, runs the during hook
// and looks for a script. Unload, reload and purge differ: a script for them replaces the base
// operation instead of only its result. Missing-suite requests and handled errors have their own
// members and do not appear in reached. The using declarations make inherited members public so
// that tests can read the framework's state directly.
class RecordingPlugin : public Plugin {
public:
    explicit RecordingPlugin(SPPluginRef reference = nullptr) : Plugin(reference) {}

    using Plugin::accessRef;
    using Plugin::appShutdownNotifier;
    using Plugin::appStartedNotifier;
    using Plugin::errorWindowSeconds;
    using Plugin::lastError;
    using Plugin::lastErrorTime;
    using Plugin::lockCount;
    using Plugin::name;
    using Plugin::suites;
    using Plugin::suppressDuplicateErrors;

    std::vector<std::string> reached;               // operations in the order they ran
    // A key is the method's exact name, such as "OnMenuGo"; a misspelt key is silently ignored. An
    // entry is not used up, so it answers every later call until the test removes it.
    std::map<std::string, ASErr> answers;           // scripted answers by operation name
    // Called after the name has been added to reached, so the hook finds its own operation as the
    // last entry. An empty function is skipped.
    std::function<void(const std::string&)> during; // runs inside every recorded operation
    int missingSuiteRequests = 0;
    std::vector<ASErr> handledErrors;

    // Counts the request before passing it on, so it is counted whatever the base class returns.
    ASErr AcquireMissingSuites() override
    {
        ++missingSuiteRequests;
        return Plugin::AcquireMissingSuites();
    }
    void HandleError(ASErr code, const char* caller, const char* selector, SPMessageData* message) override
    {
        // Noted before the base class acts, so the list holds every code passed in, repeats
        // included, whatever the base class then does with it.
        handledErrors.push_back(code);
        Plugin::HandleError(code, caller, selector, message);
    }
    bool OnPurgeCaches() override
    {
        // This operation returns bool, so it cannot go through Answer. It records first and then
        // decides: a scripted 0 means false, any other code true, and the base version runs only
        // without a script.
        Record("OnPurgeCaches");
        return answers.contains("OnPurgeCaches") ? answers["OnPurgeCaches"] != 0 : Plugin::OnPurgeCaches();
    }
    ASErr OnApplicationStarted() override
    {
        // The argument is evaluated before the call, so the base operation has already run when
        // the name is recorded, even if a script then replaces its result.
        return Answer("OnApplicationStarted", Plugin::OnApplicationStarted());
    }
    ASErr OnApplicationShutdown() override
    {
        return Answer("OnApplicationShutdown", Plugin::OnApplicationShutdown());
    }
    // Unload and reload reach the host, so their defaults run only when a test scripts nothing.
    ASErr OnUnload(SPAccessMessage* m) override
    {
        // The 0 merely fills the fallback parameter: a script was just found, and Answer returns
        // that. Without a script, the base operation runs before the name is recorded.
        return answers.contains("OnUnload") ? Answer("OnUnload", 0) : Answer("OnUnload", Plugin::OnUnload(m));
    }
    ASErr OnReload(SPAccessMessage* m) override
    {
        return answers.contains("OnReload") ? Answer("OnReload", 0) : Answer("OnReload", Plugin::OnReload(m));
    }

// Writes one override per operation. #Operation turns the method name into the text used in
// reached and answers, so OnNotify is recorded as "OnNotify". Here Record is the macro's parameter
// for the message type, not the method below.
#define KESTRO_RECORD(Operation, Record)                                                                     \
    ASErr Operation(Record* m) override                                                                      \
    {                                                                                                        \
        return Answer(#Operation, Plugin::Operation(m));                                                     \
    }
    KESTRO_RECORD(OnAcquireProperty, SPMessageData)
    KESTRO_RECORD(OnReleaseProperty, SPMessageData)
    KESTRO_RECORD(OnNotify, AINotifierMessage)
    KESTRO_RECORD(OnDoAction, SPMessageData)
    KESTRO_RECORD(OnMenuGo, AIMenuMessage)
    KESTRO_RECORD(OnMenuUpdate, AIMenuMessage)
    KESTRO_RECORD(OnFilterGetParameters, SPMessageData)
    KESTRO_RECORD(OnFilterGo, SPMessageData)
    KESTRO_RECORD(OnPluginGroupNotifyEdits, SPMessageData)
    KESTRO_RECORD(OnPluginGroupUpdate, SPMessageData)
    KESTRO_RECORD(OnFileFormatGetParameters, SPMessageData)
    KESTRO_RECORD(OnFileFormatGo, SPMessageData)
    KESTRO_RECORD(OnFileFormatCheck, SPMessageData)
    KESTRO_RECORD(OnFileFormatUpdate, SPMessageData)
    KESTRO_RECORD(OnFileFormatDoAction, SPMessageData)
    KESTRO_RECORD(OnToolEditOptions, SPMessageData)
    KESTRO_RECORD(OnToolTrackCursor, SPMessageData)
    KESTRO_RECORD(OnToolMouseDown, SPMessageData)
    KESTRO_RECORD(OnToolMouseDrag, SPMessageData)
    KESTRO_RECORD(OnToolMouseUp, SPMessageData)
    KESTRO_RECORD(OnToolSelect, SPMessageData)
    KESTRO_RECORD(OnToolDeselect, SPMessageData)
    KESTRO_RECORD(OnToolReselect, SPMessageData)
    KESTRO_RECORD(OnToolDecreaseDiameter, SPMessageData)
    KESTRO_RECORD(OnToolIncreaseDiameter, SPMessageData)
    KESTRO_RECORD(OnLiveEffectEditParameters, SPMessageData)
    KESTRO_RECORD(OnLiveEffectGoLive, SPMessageData)
    KESTRO_RECORD(OnLiveEffectInterpolateParameters, SPMessageData)
    KESTRO_RECORD(OnLiveEffectInputType, SPMessageData)
    KESTRO_RECORD(OnLiveEffectConvertColorSpace, SPMessageData)
    KESTRO_RECORD(OnLiveEffectScaleParameters, SPMessageData)
    KESTRO_RECORD(OnLiveEffectAdjustColors, SPMessageData)
    KESTRO_RECORD(OnLiveEffectHandleMerge, SPMessageData)
    KESTRO_RECORD(OnTimer, SPMessageData)
    KESTRO_RECORD(OnClipboardGo, SPMessageData)
    KESTRO_RECORD(OnClipboardCanCopy, SPMessageData)
    KESTRO_RECORD(OnClipboardClone, SPMessageData)
    KESTRO_RECORD(OnClipboardDispose, SPMessageData)
    KESTRO_RECORD(OnWriteWorkspace, SPMessageData)
    KESTRO_RECORD(OnRestoreWorkspace, SPMessageData)
    KESTRO_RECORD(OnDefaultWorkspace, SPMessageData)
#undef KESTRO_RECORD

private:
    void Record(const std::string& operation)
    {
        reached.push_back(operation);
        if (during) {
            during(operation);
        }
    }
    // The script is looked up after Record, so a during hook can still set or change the answer of
    // the operation it is running in.
    ASErr Answer(const std::string& operation, ASErr fallback)
    {
        Record(operation);
        auto scripted = answers.find(operation);
        return scripted != answers.end() ? scripted->second : fallback;
    }
};
