// The plug-in object's Live Link commands, which the Live Link panel's Open and Update buttons run
// from outside a host message, and the automatic Update after a save. [main-thread]
#include <mutex>

#include "base/AppContextScope.h"
#include "base/Suites.h"
#include "livelink/LiveLink.h"
#include "shell/IllustratorKestroPlugin.h"

namespace {

// Auto-update is off while the command saves, so the save's notification starts no second Update;
// the user's choice is back once the save has answered, or the command has ended otherwise.
class AutoUpdateHeldOff {
public:
    explicit AutoUpdateHeldOff(PluginPreferences& preferences)
        : preferences_(preferences), saved_(preferences.liveLinkAutoUpdate.exchange(false))
    {
    }
    ~AutoUpdateHeldOff() { Restore(); }
    AutoUpdateHeldOff(const AutoUpdateHeldOff&) = delete;
    AutoUpdateHeldOff& operator=(const AutoUpdateHeldOff&) = delete;

    // Once only: what the user chooses in the panel afterwards stays.
    void Restore() noexcept
    {
        if (!restored_) {
            preferences_.liveLinkAutoUpdate = saved_;
            restored_ = true;
        }
    }

private:
    PluginPreferences& preferences_;
    const bool saved_;
    bool restored_ = false;
};

} // namespace

void IllustratorKestroPlugin::UpdateKestroFromCurrentDocument()
{
    if (!liveLink) {
        return;
    }
    AppContextScope context(pluginRef);
    AutoUpdateHeldOff autoUpdate(preferences);
    AIDocumentHandle document = nullptr;
    if (context.PushResult() != kNoErr || sAIDocument->GetDocument(&document) != kNoErr ||
        document == nullptr) {
        autoUpdate.Restore();
        ReportLiveLinkError(LiveLinkError::CurrentDocumentIsNotKestroPDF, 0);
        return;
    }
    const AIErr saved = sAIDocumentList->Save(document);
    autoUpdate.Restore();
    // A failed save ends the command without an alert.
    if (saved == kNoErr) {
        liveLink->Update();
    }
}

void IllustratorKestroPlugin::OpenFromKestro()
{
    if (!liveLink) {
        return;
    }
    AppContextScope context(pluginRef);
    if (context.PushResult() != kNoErr) {
        return;
    }
    liveLink->Open();
}

bool IllustratorKestroPlugin::UpdatesOnSave()
{
    if (!liveLink || !preferences.liveLinkAutoUpdate) {
        return false;
    }
    std::lock_guard lock(liveLink->mutex);
    return liveLink->state == LiveLinkState::Connected;
}
