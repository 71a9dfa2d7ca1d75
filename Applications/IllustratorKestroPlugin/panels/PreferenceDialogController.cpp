/*
 * Exchanges the plug-in's settings with the dialog as tagged text. The ready event is answered
 * with the labels and the current values, the OK event's values replace those held in the
 * preferences and are then written out, and the choose event is answered with the picked folder
 * alone. That folder goes to the dialog without touching the preferences; it is stored once an OK
 * payload brings it back as workingDirText. Both directions use the same seven value keys, so a
 * renamed key must change in ParsePayload and in both branches of UpdatePreferences.
 */
#include "panels/PreferenceDialogController.h"

#include <array>
#include <string>

#include "AIUnicodeString.h"
#include "base/PluginPreferences.h"
#include "base/ScopedFilePath.h"
#include "base/Suites.h"
#include "panels/DictionaryLabels.h"
#include "panels/TaggedValues.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

namespace {

constexpr char kOkClick[] = "com.adobe.csxs.events.illustratorkestroui.PreferencesOkClick";
constexpr char kReady[] = "com.adobe.csxs.events.illustratorkestroui.PreferencesReady";
constexpr char kChooseClick[] = "com.adobe.csxs.events.illustratorkestroui.WorkingDirChooseClick";
constexpr char kUpdatePreferences[] = "com.adobe.csxs.events.illustratorkestroui.UpdatePreferences";
constexpr char kUpdateWorkingDirectory[] =
    "com.adobe.csxs.events.illustratorkestroui.UpdatePreferencesWorkingDirectory";

// The size must match the entries: one more entry does not compile, while a larger size would
// leave zeroed labels at the end that are sent like the others.
constexpr std::array<DictionaryLabel, 13> kLabels{{
    {"neverPromptLabel", DictionaryString::NeverPromptKestroPDFs},
    {"templateLayersLabel", DictionaryString::ConvertKestroLayersToTemplate},
    {"resizeArtboardLabel", DictionaryString::ResizeArtboard},
    {"resizeArtboardMatchLabel", DictionaryString::ResizeArtboardToLayersThatMatch},
    {"fileProcessingLabel", DictionaryString::FileProcessing},
    {"okButtonLabel", DictionaryString::OK},
    {"cancelButtonLabel", DictionaryString::Cancel},
    {"windowTitle", DictionaryString::KestroCADPreferences},
    {"liveLinkLabel", DictionaryString::LiveLink},
    {"autoConnectLabel", DictionaryString::AutoConnect},
    {"exportMTSLabel", DictionaryString::ExportMTS},
    {"workingDirLabel", DictionaryString::WorkingDirectory},
    {"workingDirChooseLabel", DictionaryString::Choose},
}};

} // namespace

PreferenceDialogController::PreferenceDialogController(PluginPreferences* pluginPreferences)
    : HtmlUIController(kExtensionId), preferences(pluginPreferences)
{
}

// Adding and removing both walk this one table, so a listener entered here is also removed.
const HtmlUIController::EventListener PreferenceDialogController::kListeners[3] = {
    {kOkClick, OnPreferencesOkClick},
    {kReady, OnPreferencesReady},
    {kChooseClick, OnWorkingDirChooseClick},
};

ai_int32 PreferenceDialogController::AddEventListeners()
{
    return AddListeners(kListeners);
}

ai_int32 PreferenceDialogController::RemoveEventListeners()
{
    return RemoveListeners(kListeners);
}

void PreferenceDialogController::ParsePayload(const char* data)
{
    // Data is tested here because the tagged readers build a string view straight from the
    // pointer, which must not be null.
    if (preferences == nullptr || data == nullptr) {
        return;
    }
    // Each of the seven settings is overwritten, whether or not its item is in the payload. A
    // missing item reads as false or as empty text, so a payload without "resizeArtboard" turns
    // that setting off.
    preferences->neverPrompt = GetTaggedBool(data, "neverPrompt");
    preferences->makeLayersTemplate = GetTaggedBool(data, "templateLayers");
    preferences->resizeArtboard = GetTaggedBool(data, "resizeArtboard");
    preferences->resizeArtboardMatchString = GetTaggedValue(data, "resizeArtboardMatchText");
    preferences->liveLinkAutoConnect = GetTaggedBool(data, "autoConnect");
    preferences->liveLinkExportMTSString = GetTaggedValue(data, "exportMTSText");
    preferences->liveLinkWorkingDirString = GetTaggedValue(data, "workingDirText");
    // A failed save keeps the values in memory; shut-down writes them again.
    preferences->Write();
}

void PreferenceDialogController::UpdatePreferences()
{
    PayloadElement payload;
    AppendDictionaryLabels(kLabels, payload.content);
    // Sent as true in both cases, with or without preferences.
    AppendTaggedBool("needsLiveLinkPrefs", true, payload.content);
    if (preferences != nullptr) {
        AppendTaggedBool("neverPrompt", preferences->neverPrompt, payload.content);
        AppendTaggedBool("templateLayers", preferences->makeLayersTemplate, payload.content);
        AppendTaggedBool("resizeArtboard", preferences->resizeArtboard, payload.content);
        AppendTaggedValue("resizeArtboardMatchText", preferences->resizeArtboardMatchString, payload.content);
        AppendTaggedBool("autoConnect", preferences->liveLinkAutoConnect, payload.content);
        AppendTaggedValue("exportMTSText", preferences->liveLinkExportMTSString, payload.content);
        AppendTaggedValue("workingDirText", preferences->liveLinkWorkingDirString, payload.content);
    } else {
        // The same seven keys go out when there are no preferences, so the payload keeps its set
        // of items. The booleans are then empty too, neither "true" nor "false".
        for (const char* key : {"neverPrompt", "templateLayers", "resizeArtboard", "resizeArtboardMatchText",
                                "autoConnect", "exportMTSText", "workingDirText"}) {
            AppendTaggedValue(key, "", payload.content);
        }
    }
    SendEvent(kUpdatePreferences, "UpdatePreferences", payload);
}

void PreferenceDialogController::ChooseWorkingDirectory()
{
    // The folder dialog's title is the same dictionary text as the workingDirLabel item.
    const ai::UnicodeString title = ai::UnicodeString::FromUTF8(
        StringDictionary::Instance().GetString(DictionaryString::WorkingDirectory));
    ScopedFilePath folder;
    // Every result but kNoErr ends here, a failure just like a cancel, and the dialog keeps the
    // folder it shows.
    if (sAIUser->GetDirectoryDialog(title.get(), folder.out()) != kNoErr) {
        return;
    }
    AIUnicodeStringHandle fullText = nullptr;
    const AIErr full = sAIFilePath->GetFullPath(folder.get(), false, &fullText);
    // The handle is adopted before the result is checked, so the string already has an owner if
    // the check throws.
    const ai::UnicodeString fullPath = ai::UnicodeString::Adopt(fullText);
    ai::check_ai_error(full);

    PayloadElement payload;
    AppendTaggedValue("workingDirText", fullPath.as_UTF8(), payload.content);
    SendEvent(kUpdateWorkingDirectory, "UpdateWorkingDirectory", payload);
}
