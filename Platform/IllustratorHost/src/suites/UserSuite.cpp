// AI User: number formatting in the user's locale, and the alerts, questions and folder dialogs the
// user sees. Dialogs are answered from the test's script.
#include <array>
#include <charconv>
#include <string_view>

#include "SuiteCall.h"
#include "suites/SuiteTables.h"
#include "text/Utf8.h"

namespace sim {

namespace {

// Tied to the size of the digits buffer in GetFormattedNumber. The largest double has 309 integer
// digits, so with a sign, a point and 20 decimals it needs 331 characters of the 400.
constexpr int kMaxPrecision = 20;

bool UsesDecimalComma(std::string_view locale)
{
    // Only these exact names match; any other locale keeps the decimal point.
    for (std::string_view comma : {"de_DE", "fr_FR", "es_ES", "pt_BR", "ru_RU"}) {
        if (locale == comma) {
            return true;
        }
    }
    return false;
}

AIErr GetFormattedNumber(HostState& host, AIReal value, ai_int32 precision, AIUnicodeStringHandle* formatted)
{
    if (formatted == nullptr) {
        return kBadParameterErr;
    }
    *formatted = nullptr;
    if (precision < 0 || precision > kMaxPrecision) {
        return kBadParameterErr;
    }
    // Large enough for any double in fixed notation with kMaxPrecision decimals.
    std::array<char, 400> digits{};
    // to_chars ignores the C locale and always writes a point, which is why the comma is put in
    // afterwards. 1234.5 with precision 2 gives "1234.50", or "1234,50" under de_DE; no thousands
    // separators are added.
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed, precision);
    if (error != std::errc()) {
        return kBadParameterErr;
    }
    // The characters are all ASCII, so widening each one to a UTF-16 unit is enough.
    std::u16string text(digits.data(), end);
    if (UsesDecimalComma(host.options.locale)) {
        for (char16_t& c : text) {
            if (c == u'.') {
                c = u',';
            }
        }
    }
    *formatted = host.NewString(std::move(text));
    return kNoErr;
}

void Record(HostState& host, UserRecord::Kind kind, AIUnicodeStringHandle text)
{
    // An unknown handle is logged with empty text rather than skipped, so the log still shows that
    // the user was alerted or asked.
    const HostString* string = host.strings.Find(text);
    host.user.log.push_back({kind, string == nullptr ? std::string() : EncodeUtf8(string->text)});
}

AIErr GetDirectoryDialog(HostState& host, AIUnicodeStringHandle title, AIFilePathHandle* folder)
{
    // *folder is an input as well as a result, so it is not cleared here and the caller must set
    // it before the call, to null or to a path handle.
    if (folder == nullptr || host.strings.Find(title) == nullptr) {
        return kBadParameterErr;
    }
    // Logged before the answer is known, so cancelled dialogs are in the log too.
    Record(host, UserRecord::Kind::DirectoryDialog, title);
    std::optional<std::filesystem::path> answer;
    if (!host.user.directoryAnswers.empty()) {
        answer = host.user.directoryAnswers.front();
        host.user.directoryAnswers.pop_front();
    }
    // Having no scripted answer left counts as a cancel, and *folder keeps what the caller put in
    // it.
    if (!answer) {
        return kCanceledErr;
    }
    // The caller may hand in a path to start from; the dialog then answers in that object.
    if (HostFilePath* start = host.filePaths.Find(*folder); start != nullptr) {
        start->path = *answer;
    } else {
        *folder = host.NewFilePath(*answer);
    }
    return kNoErr;
}

ai_int32 YesNoAlert(HostState& host, AIUnicodeStringHandle question)
{
    Record(host, UserRecord::Kind::Question, question);
    // Answers are used up in order, one per question; once they run out, each further question
    // gets 0.
    if (host.user.questionAnswers.empty()) {
        return 0;
    }
    ai_int32 answer = host.user.questionAnswers.front();
    host.user.questionAnswers.pop_front();
    return answer;
}

void ErrorAlert(HostState& host, AIUnicodeStringHandle message)
{
    Record(host, UserRecord::Kind::ErrorAlert, message);
}

void MessageAlert(HostState& host, AIUnicodeStringHandle message)
{
    Record(host, UserRecord::Kind::MessageAlert, message);
}

} // namespace

AIUserSuite gUserSuite = [] {
    AIUserSuite suite{}; // reserved slots stay null
    suite.GetFormattedNumber = ResultCall<kAIUserSuite, 11, &GetFormattedNumber>::Entry;
    suite.GetDirectoryDialog = ResultCall<kAIUserSuite, 40, &GetDirectoryDialog>::Entry;
    suite.YesNoAlert = ValueCall<kAIUserSuite, 45, &YesNoAlert>::Entry;
    suite.ErrorAlert = ValueCall<kAIUserSuite, 46, &ErrorAlert>::Entry;
    suite.MessageAlert = ValueCall<kAIUserSuite, 47, &MessageAlert>::Entry;
    return suite;
}();

} // namespace sim
