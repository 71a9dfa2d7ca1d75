// Everything one simulated host holds. The suite operations reach it through the active host
// (ActiveHost.h); the Host class owns it. [main-thread]
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CallTable.h"
#include "HandleTable.h"
#include "IllustratorHost/Host.h"
#include "model/DocumentModel.h"
#include "model/MenuModel.h"
#include "model/PluginRecord.h"
#include "model/PreferenceStore.h"
#include "model/UserRecorder.h"

namespace sim {

struct HostString {
    std::u16string text; // UTF-16 code units
};

struct HostFilePath {
    std::filesystem::path path;
};

struct NotifierRecord {
    std::string name;
    std::string type;
};

struct AppContextRecord {};

struct HostState {
    explicit HostState(HostOptions hostOptions)
        : options(std::move(hostOptions)), preferences(options.preferencesFile)
    {
    }

    HostOptions options;
    CallTable calls;

    // Suites: which are refused, how often each (name, version) is held, and the order of
    // acquisitions and releases.
    std::set<std::string, std::less<>> refusedSuites;
    std::map<std::pair<std::string, ai_int32>, int> heldSuites;
    std::vector<std::string> acquireLog;
    std::vector<std::string> releaseLog;

    PluginRecord plugin;
    HandleTable<AINotifierHandle, NotifierRecord> notifiers;
    HandleTable<AIAppContextHandle, AppContextRecord> appContexts;
    std::map<const void*, std::unique_ptr<char[]>> blocks; // keyed by the address handed out
    HandleTable<AIUnicodeStringHandle, HostString> strings;
    HandleTable<AIFilePathHandle, HostFilePath> filePaths;
    UserRecorder user;
    MenuModel menus;
    PreferenceStore preferences;
    DocumentModel documents;
    // Sends a notification to the plug-in's notifiers, as the host does from inside its own
    // operations (opening or saving a document); the first non-zero result.
    std::function<ASErr(const char* type, void* notifyData)> notify;

    int HeldSuiteCount() const
    {
        int count = 0;
        for (const auto& entry : heldSuites) {
            count += entry.second;
        }
        return count;
    }

    // A new host string; the caller of the suite owns it.
    AIUnicodeStringHandle NewString(std::u16string text) { return strings.Add({std::move(text)}); }
    AIFilePathHandle NewFilePath(std::filesystem::path path) { return filePaths.Add({std::move(path)}); }
};

} // namespace sim
