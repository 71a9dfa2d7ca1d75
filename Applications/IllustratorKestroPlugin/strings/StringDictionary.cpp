#include "strings/StringDictionary.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "strings/DictionaryXmlText.h"
#include "strings/HostLanguage.h"

namespace {

// Never cleared while the library is loaded; it goes with the library's own statics when the host
// unloads the code, so a library that is loaded again does not leave its predecessor's behind.
std::unique_ptr<StringDictionary> gInstance;

constexpr const char kOutOfBounds[] = "Brund Dictionary: String out of bounds";
constexpr const char kNotFound[] = "Brund Dictionary: String not found in dictionary";

constexpr const char kBritishEnglish[] = "en_GB";

// Locale codes of the host's language numbers 3 to 41; every other number is British English.
constexpr ai_int32 kFirstLanguage = 3;
constexpr std::array<const char*, 39> kLocaleCodes = {
    "en_US", "en_GB", "de_DE", "fr_FR", "it_IT", "ja_JP", "zh_CN", "zh_TW", "ko_KR", "ar_AE",
    "en_CA", "fr_CA", "es_ES", "sv_SE", "pt_PT", "pt_BR", "pl_PL", "nl_NL", "da_DK", "de_CH",
    "nb_NO", "nn_NO", "fi_FI", "cs_CZ", "hu_HU", "el_GR", "ru_RU", "ro_RO", "tr_TR", "th_TH",
    "vi_VN", "bg_BG", "he_IL", "uk_UA", "es_MX", "fa_IR", "en_AE", "en_IL", "fr_MA"};

const char* LocaleCode(ai_int32 language)
{
    if (language < kFirstLanguage ||
        language >= kFirstLanguage + static_cast<ai_int32>(kLocaleCodes.size())) {
        return kBritishEnglish;
    }
    return kLocaleCodes[static_cast<std::size_t>(language - kFirstLanguage)];
}

// Reads a number as atoi does, saturating where atoi's result would be undefined.
ai_int32 ParseNumber(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<ai_int32>(value);
}

} // namespace

StringDictionary& StringDictionary::Instance()
{
    if (gInstance == nullptr) {
        const ai_int32 language = GetHostLanguage();
        gInstance = Create(language, DictionaryXmlText());
    }
    return *gInstance;
}

std::unique_ptr<StringDictionary> StringDictionary::Create(ai_int32 hostLanguage, std::string_view xmlText)
{
    return std::unique_ptr<StringDictionary>(new StringDictionary(hostLanguage, xmlText));
}

StringDictionary::StringDictionary(ai_int32 language, std::string_view text) : hostLanguage(language)
{
    if (Load(text)) {
        SelectLanguage();
    }
}

const std::string& StringDictionary::GetString(ai_int32 number) const
{
    if (number >= kStringCount) {
        throw std::runtime_error(kOutOfBounds);
    }
    const auto found = strings.find(number);
    if (found == strings.end()) {
        throw std::runtime_error(kNotFound);
    }
    return found->second;
}

bool StringDictionary::Load(std::string_view text)
{
    try {
        xmlText.reserve(text.size() + 1);
        xmlText.assign(text.begin(), text.end());
        xmlText.push_back('\0');
        document.parse<0>(xmlText.data());
        root = document.first_node();
        return root != nullptr;
    } catch (...) {
        // A text that does not parse leaves the dictionary empty; every lookup then reports it.
        root = nullptr;
        return false;
    }
}

void StringDictionary::SelectLanguage()
{
    FillStrings(LocaleCode(hostLanguage));
}

void StringDictionary::FillStrings(const char* localeCode)
{
    if (root == nullptr) {
        return;
    }
    const rapidxml::xml_node<>* stringsNode = root->first_node("Strings");
    if (stringsNode == nullptr) {
        return;
    }
    strings.clear();
    for (const rapidxml::xml_node<>* string = stringsNode->first_node(); string != nullptr;
         string = string->next_sibling()) {
        // Stray text between the elements, and an element without attributes, names no number.
        const rapidxml::xml_attribute<>* numberAttribute = string->first_attribute();
        if (numberAttribute == nullptr) {
            continue;
        }
        const ai_int32 number = ParseNumber(numberAttribute->value());
        if (number >= kStringCount) {
            throw std::runtime_error(kOutOfBounds);
        }
        const rapidxml::xml_node<>* text = string->first_node(localeCode);
        if (text == nullptr) {
            text = string->first_node(kBritishEnglish);
        }
        const std::string_view value = text != nullptr
                                           ? std::string_view(text->value(), text->value_size())
                                           : std::string_view(string->name(), string->name_size());
        // The first element with a number wins.
        strings.try_emplace(number, value);
    }
}
