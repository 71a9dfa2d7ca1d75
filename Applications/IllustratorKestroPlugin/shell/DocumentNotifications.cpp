// The plug-in object's handling of the host's document notifications, and the operations the
// panels call to set the menu check marks. [main-thread]
#include <memory>
#include <utility>
#include <vector>

#include "AIUnicodeString.h"
#include "base/AppContextScope.h"
#include "base/Suites.h"
#include "cadpdf/DesignInfo.h"
#include "cadpdf/PdfMetadata.h"
#include "cadpdf/XmpMeta.h"
#include "livelink/LiveLink.h"
#include "panels/LiveLinkPanelController.h"
#include "panels/PreferenceDialogController.h"
#include "panels/StructuralDesignPanelController.h"
#include "shell/IllustratorKestroPlugin.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

namespace {

constexpr ai_int32 kYes = 1;

bool Is(AINotifierHandle received, AINotifierHandle registered)
{
    return registered != nullptr && received == registered;
}

// Checks or clears a menu item inside a pushed application context, popped whatever the check
// answered; the first failure is returned.
ASErr SetMenuItemChecked(SPPluginRef plugin, AIMenuItemHandle item, bool on)
{
    AppContextScope context(plugin);
    if (const ASErr pushed = context.PushResult(); pushed != kNoErr) {
        return pushed;
    }
    const ASErr checked = sAIMenu->CheckItem(item, on);
    const ASErr popped = context.Pop();
    return checked != kNoErr ? checked : popped;
}

} // namespace

ASErr IllustratorKestroPlugin::OnNotify(AINotifierMessage* message)
{
    const AINotifierHandle notifier = message->notifier;

    if (Is(notifier, documentOpenedNotifier)) {
        try {
            ai_int32 hostError = kNoErr;
            if (!IsKestroPdf(hostError)) {
                return hostError;
            }
            if (!preferences.neverPrompt) {
                const ai::UnicodeString question = ai::UnicodeString::FromUTF8(
                    StringDictionary::Instance().GetString(DictionaryString::ProcessDocumentAlert));
                if (sAIUser->YesNoAlert(question.get()) != kYes) {
                    return kNoErr;
                }
            }
            return ProcessKestroPdf();
        } catch (const XMP_Error&) {
            // Metadata the toolkit cannot read is no Kestro PDF's: recognition answers no and the
            // document stays as the host opened it (a packet that failed only on a later read, once
            // the split had run, keeps what was done). The host's own work did not fail.
            return kNoErr;
        }
    }

    if (Is(notifier, documentClosedNotifier)) {
        // Out of the map, and out of Live Link's and the panel's hands, before it is deleted with
        // the extracted entry.
        const auto closed = designInfos.extract(static_cast<AIDocumentHandle>(message->notifyData));
        if (closed.empty()) {
            return kNoErr;
        }
        UpdateLiveLinkDocuments(nullptr);
        ShowInStructuralDesignPanel(nullptr);
        return kNoErr;
    }

    if (Is(notifier, documentChangedNotifier) || Is(notifier, preferenceChangedNotifier)) {
        AIDocumentHandle document = nullptr;
        if (const ASErr result = sAIDocument->GetDocument(&document); result != kNoErr) {
            return result;
        }
        const auto found = designInfos.find(document);
        DesignInfo* current = found == designInfos.end() ? nullptr : found->second.get();
        UpdateLiveLinkDocuments(current);
        ShowInStructuralDesignPanel(current);
        return kNoErr;
    }

    if (Is(notifier, plugPlugSetupCompleteNotifier)) {
        panelsListening = true;
        AddPanelListeners();
        return kNoErr;
    }

    if (Is(notifier, documentSavedNotifier) && UpdatesOnSave()) {
        liveLink->Update();
    }
    return kNoErr;
}

void IllustratorKestroPlugin::ShowInStructuralDesignPanel(DesignInfo* record)
{
    if (structuralDesignPanel) {
        structuralDesignPanel->designInfo = record;
        structuralDesignPanel->UpdateStructuralDesign();
    }
}

void IllustratorKestroPlugin::UpdateLiveLinkDocuments(DesignInfo* current)
{
    if (liveLink) {
        std::vector<DesignInfo*> others;
        for (const auto& [document, record] : designInfos) {
            if (record.get() != current) {
                others.push_back(record.get());
            }
        }
        liveLink->SetCurrentDocument(current, std::move(others));
    }
    if (liveLinkPanel) {
        liveLinkPanel->UpdateLiveLink();
    }
}

void IllustratorKestroPlugin::RefreshLiveLinkPanel() noexcept
{
    LiveLinkPanelController* panel = liveLinkPanel.get();
    if (!liveLink || panel == nullptr) {
        return;
    }
    try {
        panel->UpdateLiveLink();
    } catch (...) {
        // The panel keeps what it shows until the next refresh.
    }
}

ASErr IllustratorKestroPlugin::SetStructuralDesignMenuChecked(bool on)
{
    return SetMenuItemChecked(pluginRef, structuralDesignMenuItem, on);
}

ASErr IllustratorKestroPlugin::SetLiveLinkMenuChecked(bool on)
{
    return SetMenuItemChecked(pluginRef, liveLinkMenuItem, on);
}
