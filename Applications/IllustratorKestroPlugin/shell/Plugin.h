// Plugin: the framework base of the plug-in object. It holds the plug-in's name, its suite holder,
// its lock count and its error-report state, and has one virtual operation per kind of host
// message; OnMessage picks the operation by exact caller and selector. Operations a derived class
// does not override give the fixed answers below. [main-thread]: the host sends one message at a
// time from its main thread.
#pragma once

#include <cstddef>
#include <memory>

#include "AIMessages.h"
#include "AITypes.h"

class SuiteAcquirer;

class Plugin {
public:
    explicit Plugin(SPPluginRef reference) noexcept;
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;
    Plugin& operator=(Plugin&&) = delete;

    // The virtual operations, in slot order. Each comment names what reaches it.

    // PluginMain. Releases nothing: shut-down gives back what the object holds.
    virtual ~Plugin();
    // PluginMain, for a non-zero result other than "!MSG": the silent-code and repeat filter.
    virtual void HandleError(ASErr code, const char* caller, const char* selector, SPMessageData* message);
    // Counted lock of the plug-in's code in memory.
    virtual ASErr SetLocked(bool lock);
    // "SP Interface" / "Startup", from PluginMain: the framework's start-up.
    virtual ASErr OnStartup(SPInterfaceMessage* message);
    // "AI Notifier", notifier appStartedNotifier.
    virtual ASErr OnApplicationStarted() { return kNoErr; }
    // "AI Notifier", notifier appShutdownNotifier.
    virtual ASErr OnApplicationShutdown() { return kNoErr; }
    // "SP Interface" / "Shutdown", from PluginMain: the framework's shut-down.
    virtual ASErr OnShutdown(SPInterfaceMessage* message);
    // "SP Access" / "Unload".
    virtual ASErr OnUnload(SPAccessMessage* message);
    // "SP Access" / "Reload".
    virtual ASErr OnReload(SPAccessMessage* message);
    // "SP Properties" / "Acquire".
    virtual ASErr OnAcquireProperty(SPMessageData*) { return kUnhandledMsgErr; }
    // "SP Properties" / "Release".
    virtual ASErr OnReleaseProperty(SPMessageData*) { return kUnhandledMsgErr; }
    // Copies the name as strncpy does and returns its length. A name of `max` bytes or more gets a
    // NUL at buffer[max], so the buffer must hold max + 1 bytes.
    virtual std::size_t CopyName(char* buffer, unsigned max);
    // "SP Cache" / "Plug-in Purge": true when something was purged.
    virtual bool OnPurgeCaches() { return false; }
    // PluginMain: the dispatcher.
    virtual ASErr OnMessage(const char* caller, const char* selector, SPMessageData* message);
    // Framework start-up, shut-down, unload and reload. Stores nothing here.
    virtual ASErr SetGlobalInstance(Plugin*) { return kNoErr; }
    // Framework start-up, after the framework's notifiers.
    virtual ASErr FinishStartup() { return kNoErr; }
    // Framework start-up and reload; the result is not examined.
    virtual ASErr AfterLoad() { return kNoErr; }
    // Framework unload, first.
    virtual ASErr BeforeUnload() { return kNoErr; }
    // OnMessage, first: acquires the optional suites still missing.
    virtual ASErr AcquireMissingSuites();
    // "AI Notifier" / "AI Notify".
    virtual ASErr OnNotify(AINotifierMessage*) { return kNoErr; }
    // "Action Manager" / "Do Action".
    virtual ASErr OnDoAction(SPMessageData*) { return kNoErr; }
    // "AI Menu" / "AI Go".
    virtual ASErr OnMenuGo(AIMenuMessage*) { return kUnhandledMsgErr; }
    // "AI Menu" / "AI Update".
    virtual ASErr OnMenuUpdate(AIMenuMessage*) { return kUnhandledMsgErr; }
    // "AI Filter" / "AI Get Parameters", "AI Go".
    virtual ASErr OnFilterGetParameters(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnFilterGo(SPMessageData*) { return kUnhandledMsgErr; }
    // "AI Plugin Group" / "AI Notify Edits", "AI Update".
    virtual ASErr OnPluginGroupNotifyEdits(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnPluginGroupUpdate(SPMessageData*) { return kUnhandledMsgErr; }
    // "AI File Format" / "AI Get Parameters", "AI Go", "AI Check", "AI Update AI140", "Do Action".
    virtual ASErr OnFileFormatGetParameters(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnFileFormatGo(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnFileFormatCheck(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnFileFormatUpdate(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnFileFormatDoAction(SPMessageData*) { return kUnhandledMsgErr; }
    // "AI Tool" / one selector each, in the order of these declarations.
    virtual ASErr OnToolEditOptions(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnToolTrackCursor(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnToolMouseDown(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnToolMouseDrag(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnToolMouseUp(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnToolSelect(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnToolDeselect(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnToolReselect(SPMessageData*) { return kNoErr; }
    virtual ASErr OnToolDecreaseDiameter(SPMessageData*) { return kNoErr; }
    virtual ASErr OnToolIncreaseDiameter(SPMessageData*) { return kNoErr; }
    // "AI Live Effect" / one selector each.
    virtual ASErr OnLiveEffectEditParameters(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnLiveEffectGoLive(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnLiveEffectInterpolateParameters(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnLiveEffectInputType(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnLiveEffectConvertColorSpace(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnLiveEffectScaleParameters(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnLiveEffectAdjustColors(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnLiveEffectHandleMerge(SPMessageData*) { return kUnhandledMsgErr; }
    // "AI Timer" / "AI Go".
    virtual ASErr OnTimer(SPMessageData*) { return kUnhandledMsgErr; }
    // "AI Clipboard" / "AI Go", "AI Can Copy", "AI Clone", "AI Dispose".
    virtual ASErr OnClipboardGo(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnClipboardCanCopy(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnClipboardClone(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnClipboardDispose(SPMessageData*) { return kUnhandledMsgErr; }
    // "Workspace Manager" / "Write Workspace", "Restore Workspace", "Default Workspace".
    virtual ASErr OnWriteWorkspace(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnRestoreWorkspace(SPMessageData*) { return kUnhandledMsgErr; }
    virtual ASErr OnDefaultWorkspace(SPMessageData*) { return kUnhandledMsgErr; }

    // PluginMain hands a message to the dispatcher only while the suites are held.
    bool HoldsSuites() const noexcept { return suites != nullptr; }

protected:
    // Takes over everything the survivor holds; used only to rebuild the object in place.
    Plugin(Plugin&& survivor) noexcept;

    // "AI Notifier", any selector: runs inside a pushed application context.
    ASErr HandleNotification(const char* selector, AINotifierMessage* message);
    // The count-based lock itself, shared by SetLocked and the framework's start-up.
    void Lock() noexcept;
    void Unlock() noexcept;

    SPPluginRef pluginRef;
    char name[256];
    std::unique_ptr<SuiteAcquirer> suites;
    ai_int32 lockCount = 0;
    SPAccessRef accessRef = nullptr; // held while lockCount is above 0
    ai_int32 lastError = 0;          // last code passed on to DefaultErrorReport
    ai_int32 errorWindowSeconds = 5;
    ai_int32 suppressDuplicateErrors = 1; // a repeat of lastError inside the window is not reported
    ai_int64 lastErrorTime = 0;           // calendar seconds when lastError was reported
    AINotifierHandle appStartedNotifier = nullptr;
    AINotifierHandle appShutdownNotifier = nullptr;
};
