#include "shell/IllustratorSDKConverter.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "AIUnicodeString.h"
#include "base/Suites.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

namespace {

constexpr ai_int32 kDisplayPrecision = 2;

// The leading number of the text, read as strtod reads it in the current C locale.
double LeadingNumber(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(start, &end);
    if (end == start) {
        throw std::invalid_argument("invalid stod argument");
    }
    if (errno == ERANGE) {
        throw std::out_of_range("stod argument out of range");
    }
    return value;
}

} // namespace

std::string IllustratorSDKConverter::Convert(const std::string& text)
{
    if (text == StringDictionary::Instance().GetString(DictionaryString::NoDataToDisplay)) {
        return text;
    }

    // The CAD application writes lengths with thousands separators and the unit "pt".
    std::string number = text;
    std::erase(number, ',');
    std::erase(number, 'p');
    std::erase(number, 't');
    const double value = LeadingNumber(number);

    // The result code is not looked at: a format that fails leaves no string, and the conversion
    // below then reports the host's error.
    AIUnicodeStringHandle formatted = nullptr;
    sAIUser->GetFormattedNumber(value, kDisplayPrecision, &formatted);
    const ai::UnicodeString display = ai::UnicodeString::Adopt(formatted);
    return display.as_Platform();
}
