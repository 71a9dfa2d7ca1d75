// Message records the host passes to the plug-in's entry point, and the caller and selector
// strings it uses.
#pragma once

#include "AITypes.h"

// Declared without a body, which is enough because the records below store just a pointer to it.
struct SPBasicSuite;

// Common head of the message records below. Its self handle is what AddNotifier, AddMenuItem and
// PushAppContext ask for, so a plug-in that calls them outside a message must have kept it.
struct SPMessageData {
    ai_int32 SPCheck;    // check value; not read by plug-ins
    SPPluginRef self;    // the host's handle of this plug-in
    void* globals;       // kept by the host between messages; null before start-up
    SPBasicSuite* basic; // the suite through which every other suite is acquired
};

// The head is the first member, so a pointer to the record is also a valid pointer to its
// SPMessageData. An entry point can therefore read the head before it knows which record it was
// given. A member placed before d would break that.
struct SPInterfaceMessage {
    SPMessageData d;
};

// Has the same layout as SPInterfaceMessage; the caller string tells the two apart.
struct SPAccessMessage {
    SPMessageData d;
};

// type holds one of the notifier strings at the end of this header, and notifier is the handle
// AddNotifier gave. The form of notifyData depends on type, so it must not be cast before type has
// been compared.
struct AINotifierMessage {
    SPMessageData d;
    AINotifierHandle notifier;
    const char* type;
    void* notifyData;
};

// menuItem is the handle AddMenuItem gave; comparing it with the stored handles tells which item
// is meant.
struct AIMenuMessage {
    SPMessageData d;
    AIMenuItemHandle menuItem;
};

// The check value for SPMessageData::SPCheck, made from four characters.
inline constexpr ai_int32 kSPValidSPMessageData = MakeFourCharCode("SPCk");

// Callers and selectors, compared as whole strings.
inline constexpr const char kSPInterfaceCaller[] = "SP Interface";
// A selector has meaning only together with its caller. The text "AI Go" is shared by menus,
// filters, file formats, timers and the clipboard, so the caller must be compared first. Compare
// characters, not pointers: the host's string need not lie at the address of the constant here.
inline constexpr const char kSPInterfaceStartupSelector[] = "Startup";
inline constexpr const char kSPInterfaceShutdownSelector[] = "Shutdown";
inline constexpr const char kSPInterfaceAboutSelector[] = "About";

// Load and unload messages have their own caller, apart from the start-up and shutdown selectors
// above, so handling one pair does not cover the other.
inline constexpr const char kSPAccessCaller[] = "SP Access";
inline constexpr const char kSPAccessUnloadSelector[] = "Unload";
inline constexpr const char kSPAccessReloadSelector[] = "Reload";

inline constexpr const char kSPCacheCaller[] = "SP Cache";
inline constexpr const char kSPPluginPurgeCachesSelector[] = "Plug-in Purge";

inline constexpr const char kSPPropertiesCaller[] = "SP Properties";
inline constexpr const char kSPPropertiesAcquireSelector[] = "Acquire";
inline constexpr const char kSPPropertiesReleaseSelector[] = "Release";

inline constexpr const char kCallerAINotify[] = "AI Notifier";
inline constexpr const char kSelectorAINotify[] = "AI Notify";

inline constexpr const char kActionCaller[] = "Action Manager";
inline constexpr const char kDoActionSelector[] = "Do Action";

inline constexpr const char kCallerAIMenu[] = "AI Menu";
inline constexpr const char kSelectorAIGoMenuItem[] = "AI Go";
// Same text as kSelectorAIUpdateArt, which belongs to the plug-in group caller.
inline constexpr const char kSelectorAIUpdateMenuItem[] = "AI Update";

inline constexpr const char kCallerAIFilter[] = "AI Filter";
// Same text as kSelectorAIGetFileFormatParameters.
inline constexpr const char kSelectorAIGetFilterParameters[] = "AI Get Parameters";
inline constexpr const char kSelectorAIGoFilter[] = "AI Go";

inline constexpr const char kCallerAIPluginGroup[] = "AI Plugin Group";
inline constexpr const char kSelectorAINotifyEdits[] = "AI Notify Edits";
inline constexpr const char kSelectorAIUpdateArt[] = "AI Update";

inline constexpr const char kCallerAIFileFormat[] = "AI File Format";
inline constexpr const char kSelectorAIGetFileFormatParameters[] = "AI Get Parameters";
inline constexpr const char kSelectorAIGoFileFormat[] = "AI Go";
inline constexpr const char kSelectorAICheckFileFormat[] = "AI Check";
// Begins with the text of "AI Update" but is a different selector, so a comparison by prefix would
// confuse them.
inline constexpr const char kSelectorAIUpdateFileFormat[] = "AI Update AI140";

inline constexpr const char kCallerAITool[] = "AI Tool";
inline constexpr const char kSelectorAIEditToolOptions[] = "AI Edit Options";
inline constexpr const char kSelectorAITrackToolCursor[] = "AI Track Cursor";
// A press starts a sequence: one mouse down, any number of drags, then mouse up. A click without
// movement may bring no drag, so the work must not depend on one.
inline constexpr const char kSelectorAIToolMouseDown[] = "AI Mouse Down";
inline constexpr const char kSelectorAIToolMouseDrag[] = "AI Mouse Drag";
inline constexpr const char kSelectorAIToolMouseUp[] = "AI Mouse Up";
inline constexpr const char kSelectorAISelectTool[] = "AI Select";
inline constexpr const char kSelectorAIDeselectTool[] = "AI Deselect";
inline constexpr const char kSelectorAIReselectTool[] = "AI Reselect";
inline constexpr const char kSelectorAIToolDecreaseDiameter[] = "AI Decrease Diameter";
inline constexpr const char kSelectorAIToolIncreaseDiameter[] = "AI Increase Diameter";

inline constexpr const char kCallerAILiveEffect[] = "AI Live Effect";
inline constexpr const char kSelectorAIEditLiveEffectParameters[] = "AI Live Effect Edit Parameters";
inline constexpr const char kSelectorAIGoLiveEffect[] = "AI Live Effect Go Live";
inline constexpr const char kSelectorAILiveEffectInterpolate[] = "AI Live Effect Interpolate Parameters";
inline constexpr const char kSelectorAILiveEffectInputType[] = "AI Live Effect Input Type";
inline constexpr const char kSelectorAILiveEffectConverColorSpace[] = "AI Live Effect Convert Color Space";
inline constexpr const char kSelectorAILiveEffectScaleParameters[] = "AI Live Effect Scale Parameters";
inline constexpr const char kSelectorAILiveEffectAdjustColors[] = "AI Live Effect Adjust Colors";
inline constexpr const char kSelectorAILiveEffectHandleMerge[] = "AI Live Effect Handle Merge";

// The timer caller has one selector here, again the shared "AI Go".
inline constexpr const char kCallerAITimer[] = "AI Timer";
inline constexpr const char kSelectorAIGoTimer[] = "AI Go";

inline constexpr const char kCallerAIClipboard[] = "AI Clipboard";
inline constexpr const char kSelectorAIGoClipboard[] = "AI Go";
inline constexpr const char kSelectorAICanCopyClipboard[] = "AI Can Copy";
inline constexpr const char kSelectorAICloneClipboard[] = "AI Clone";
inline constexpr const char kSelectorAIDisposeClipboard[] = "AI Dispose";

inline constexpr const char kAIWorkspaceCaller[] = "Workspace Manager";
inline constexpr const char kAIWSWriteSelector[] = "Write Workspace";
inline constexpr const char kAIWSRestoreSelector[] = "Restore Workspace";
inline constexpr const char kAIWSDefaultSelector[] = "Default Workspace";

// Notifier types.
inline constexpr const char kAIApplicationStartedNotifier[] = "AI Application Started Notifier";
// These strings serve twice: as the type argument of AddNotifier and as the text found in
// AINotifierMessage::type.
inline constexpr const char kAIApplicationShutdownNotifier[] = "AI Application Shutdown Notifier";
inline constexpr const char kAIDocumentOpenedNotifier[] = "AI Document Opened Notifier";
inline constexpr const char kAIDocumentClosedNotifier[] = "AI Document Closed Notifier";
inline constexpr const char kAIDocumentChangedNotifier[] = "AI Document Changed Notifier";
// The one type in this list that does not end in "Notifier", so these strings cannot be built or
// recognised by their ending.
inline constexpr const char kAICSXSPlugPlugSetupCompleteNotifier[] = "AI CSXS PlugPlug Setup Complete";
inline constexpr const char kAIPreferenceChangedNotifier[] = "AI Preference Changed Notifier";
inline constexpr const char kAIDocumentSavedNotifier[] = "AI Document Saved Notifier";
