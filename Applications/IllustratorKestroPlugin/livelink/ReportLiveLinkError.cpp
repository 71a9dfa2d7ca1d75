/*
 * Turns a Live Link result code into an alert in the current language. The code selects a
 * dictionary number from a fixed table, the dictionary supplies the text, and the host's user
 * suite shows it. A code outside the table ends the call silently, so callers can pass on a result
 * without testing it for success first.
 */
#include <array>
#include <string>

#include "AIUnicodeString.h"
#include "base/Suites.h"
#include "livelink/LiveLinkError.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

namespace {

// The dictionary string of each failure code, 1 to 17. Not in numeric order: the dictionary was
// numbered before the codes.
constexpr std::array<ai_int32, 17> kMessages = {
    DictionaryString::ExportFailedForUnknownReason,
    DictionaryString::NoWorkingDirSpecified,
    DictionaryString::ExportMTSIsNotPDF,
    DictionaryString::CouldNotFindExportMTS,
    DictionaryString::ActiveLayerIs3D,
    DictionaryString::NoActiveDrawing,
    DictionaryString::NoActiveDatabase,
    DictionaryString::NoActiveLiveLink,
    DictionaryString::CurrentDocumentIsNotKestroPDF,
    DictionaryString::CouldNotEstablishLiveLink,
    DictionaryString::NoActiveLayer,
    DictionaryString::CouldNotFindRelevantLayer,
    DictionaryString::IncompatibleLiveLinkKestroVersion,
    DictionaryString::DocumentAlreadyOpen,
    DictionaryString::FailedToOpenDocument,
    DictionaryString::ErrorInIllustratorSDK,
    DictionaryString::LayerHasNoEntities,
};

} // namespace

void ReportLiveLinkError(LiveLinkError code, ai_int32 hostError)
{
    const auto value = static_cast<ai_int32>(code);
    // This check guards the table index below: code 1 reads element 0 and code 17 reads element
    // 16.
    if (value < 1 || value > static_cast<ai_int32>(kMessages.size())) {
        return;
    }
    std::string text = StringDictionary::Instance().GetString(kMessages[value - 1]);
    // The host's number is added for this one code, as in "text - 1234"; for other codes hostError
    // is ignored.
    if (code == LiveLinkError::ErrorInIllustratorSDK) {
        text += " - " + std::to_string(hostError);
    }
    const ai::UnicodeString message = ai::UnicodeString::FromUTF8(text);
    sAIUser->ErrorAlert(message.get());
}
