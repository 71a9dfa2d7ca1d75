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

#include "BlockTable.h"
#include "CallTable.h"
#include "HandleBook.h"
#include "HandleTable.h"
#include "IllustratorHost/Host.h"
#include "ThreadBook.h"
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
    ThreadBook threads;
    CallTable calls;
    HandleBook handles{calls}; // before every table that makes handles

    // Suites: which are refused, how often each (name, version) is held, and the order of
    // acquisitions and releases.
    std::set<std::string, std::less<>> refusedSuites;
    std::map<std::pair<std::string, ai_int32>, int> heldSuites;
    std::vector<std::string> acquireLog;
    std::vector<std::string> releaseLog;

    PluginRecord plugin{handles};
    HandleTable<AINotifierHandle, NotifierRecord> notifiers{handles, HandleKind::Notifier};
    HandleTable<AIAppContextHandle, AppContextRecord> appContexts{handles, HandleKind::AppContext};
    BlockTable blocks{handles};
    HandleTable<AIUnicodeStringHandle, HostString> strings{handles, HandleKind::UnicodeString};
    HandleTable<AIFilePathHandle, HostFilePath> filePaths{handles, HandleKind::FilePath};
    UserRecorder user;
    MenuModel menus{handles};
    PreferenceStore preferences;
    DocumentModel documents{handles};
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

    // Whether the reference is this host's plug-in; another that is not null is booked as foreign.
    bool IsPlugin(SPPluginRef ref)
    {
        if (ref != nullptr && ref != plugin.ref) {
            handles.Foreign(HandleKind::PluginRef);
        }
        return ref != nullptr && ref == plugin.ref;
    }

    // A new host string; the caller of the suite owns it.
    AIUnicodeStringHandle NewString(std::u16string text) { return strings.Add({std::move(text)}); }
    AIFilePathHandle NewFilePath(std::filesystem::path path) { return filePaths.Add({std::move(path)}); }
};

} // namespace sim
