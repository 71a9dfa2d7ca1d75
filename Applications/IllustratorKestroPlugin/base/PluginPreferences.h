// The plug-in's nine user settings, kept in the host's preference store. One instance lives in the
// plug-in object; the panel controllers and LiveLink hold its address and use the members directly.
// [main-thread] for Read, Write and every change; the Live Link worker reads the two atomic scalars
// at any time, and the two export strings only while the main thread waits for the export.
#pragma once

#include <atomic>
#include <string>

#include "AITypes.h"

class PluginPreferences {
public:
    PluginPreferences() = default;
    // A copy of every setting, as a plug-in object rebuilt in place keeps them. [main-thread]
    PluginPreferences(const PluginPreferences& other);
    PluginPreferences& operator=(const PluginPreferences& other);
    // Takes the settings over without allocating, for the rebuild that must not throw.
    PluginPreferences(PluginPreferences&& other) noexcept;

    // [main-thread]
    std::string GetResizeArtboardMatchString() const { return resizeArtboardMatchString; }
    // [worker-thread] during an export, while the main thread waits for it; else [main-thread].
    std::string GetLiveLinkExportMTSString() const { return liveLinkExportMTSString; }
    std::string GetLiveLinkWorkingDirString() const { return liveLinkWorkingDirString; }

    // Fills the members from the store in member order. The first failing read ends the reading and
    // is returned; every member after it takes its fallback. 0 when every read succeeded.
    // [main-thread]
    AIErr Read();
    // Stores the members in member order, stopping at the first failing write and returning its
    // code. 0 when every write succeeded. [main-thread]
    AIErr Write() const;

    bool neverPrompt = false;              // [main-thread]
    bool makeLayersTemplate = false;       // [main-thread]
    bool resizeArtboard = false;           // [main-thread]
    std::string resizeArtboardMatchString; // [main-thread]
    bool liveLinkAutoConnect = false;      // [main-thread]
    // [main-thread]; read by the Live Link worker during an export, while the main thread waits.
    std::string liveLinkExportMTSString;
    // [thread-safe]: also read by the Live Link worker when it refreshes the panel.
    std::atomic<bool> liveLinkAutoUpdate = false;
    // [main-thread]; read by the Live Link worker during an export, while the main thread waits.
    std::string liveLinkWorkingDirString;
    // [thread-safe]: also read by the Live Link worker when it refreshes the panel. An Update copies
    // it on the main thread for the placement it asks for.
    std::atomic<ai_int32> liveLinkGraphicQuality = 0;
};
