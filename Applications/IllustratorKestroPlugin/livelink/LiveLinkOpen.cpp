// Open: the CAD's active layer, exported by the worker, opened in the host.
#include <string>

#include "AIUnicodeString.h"
#include "base/PluginPreferences.h"
#include "base/ScopedFilePath.h"
#include "base/Suites.h"
#include "livelink/LiveLink.h"

namespace {

// The host's open: the colour model, dialog status and copy flag it is asked with.
constexpr ai_int32 kOpenColorModel = 1;
constexpr ai_int32 kOpenDialogStatus = 0;
constexpr AIBoolean kOpenForceCopy = 0;

// Never-prompt is on while the host opens the exported file, so the document-opened notifier
// processes it without asking; the user's choice is back on every way out.
class NeverPromptWhileOpening {
public:
    explicit NeverPromptWhileOpening(PluginPreferences* preferences) : preferences_(preferences)
    {
        if (preferences_ != nullptr) {
            saved_ = preferences_->neverPrompt;
            preferences_->neverPrompt = true;
        }
    }
    ~NeverPromptWhileOpening()
    {
        if (preferences_ != nullptr) {
            preferences_->neverPrompt = saved_;
        }
    }
    NeverPromptWhileOpening(const NeverPromptWhileOpening&) = delete;
    NeverPromptWhileOpening& operator=(const NeverPromptWhileOpening&) = delete;

private:
    PluginPreferences* const preferences_;
    bool saved_ = false;
};

// Throws ai::Error when the host cannot make the path's string or file path; never-prompt is not
// touched then.
LiveLinkError OpenInHost(const std::string& path, PluginPreferences* preferences)
{
    ScopedFilePath file;
    {
        const ai::UnicodeString text = ai::UnicodeString::FromUTF8(path);
        ai::check_ai_error(sAIFilePath->NewFilePathFromString(text.get(), 0, 0, file.out()));
    }
    const NeverPromptWhileOpening forced(preferences);
    const AIErr opened =
        sAIDocumentList->Open(file.get(), kOpenColorModel, kOpenDialogStatus, kOpenForceCopy, nullptr);
    // The host's own code is not shown.
    return opened == kNoErr ? LiveLinkError::None : LiveLinkError::FailedToOpenDocument;
}

} // namespace

void LiveLink::Open()
{
    std::string path;
    LiveLinkError code = ExportForOpening(path);
    // Without the lock: the host runs the plug-in's notifiers inside its open, and they may enter
    // the Live Link.
    if (code == LiveLinkError::None) {
        code = OpenInHost(path, preferences);
    }
    ReportLiveLinkError(code, 0);
}

LiveLinkError LiveLink::ExportForOpening(std::string& path)
{
    std::unique_lock lock(mutex);
    AwaitPendingUpdate(lock);
    if (!Linked()) {
        return EndWithoutLink(lock);
    }
    PostAndWait(lock, LiveLinkRequest::PollStatus, pollDone);
    const LiveLinkLayerMatch found = pollResult;
    if (found == LiveLinkLayerMatch::CurrentDocument) {
        state = LiveLinkState::Connected;
        return LiveLinkError::DocumentAlreadyOpen;
    }
    state = LiveLinkState::Waiting;
    if (found == LiveLinkLayerMatch::OtherDocument) {
        return LiveLinkError::DocumentAlreadyOpen;
    }
    // On success the export has set the state Connected and the file's path.
    PostAndWait(lock, LiveLinkRequest::ExportActiveLayer, exportDone);
    path = exportedPdfPath;
    return exportResult;
}
