// The host's language number chooses the texts of the embedded dictionary: six locales have texts,
// every other number reads British English.
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "strings/DictionaryXmlText.h"
#include "strings/StringDictionary.h"

namespace {

std::vector<std::string> AllTexts(ai_int32 language)
{
    const auto dictionary = StringDictionary::Create(language, DictionaryXmlText());
    std::vector<std::string> texts;
    for (ai_int32 number = 0; number < StringDictionary::kStringCount; ++number) {
        texts.push_back(dictionary->GetString(number));
    }
    return texts;
}

// String 40 ("Waiting") differs in each of the six locales.
constexpr ai_int32 kMarker = 40;

} // namespace

TEST(StringDictionaryLanguage, LanguagesWithTextsReadTheirOwn)
{
    struct Case {
        ai_int32 language;
        const char* marker;
    };
    const Case cases[] = {
        {4, "Waiting"},    {5, "Wartet"},      {6, "En attente"},
        {15, "En espera"}, {18, "Aguardando"}, {29, "\u041e\u0436\u0438\u0434\u0430\u043d\u0438\u0435"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AllTexts(c.language)[kMarker], c.marker) << c.language;
    }
}

// Every number other than the five translated ones gives exactly the British English dictionary:
// neighbours of a translated locale (en_US, fr_CA, pt_PT, de_CH, es_MX) too.
TEST(StringDictionaryLanguage, EveryOtherNumberReadsBritishEnglish)
{
    const std::vector<std::string> english = AllTexts(4);
    const std::set<ai_int32> translated{5, 6, 15, 18, 29};
    std::vector<ai_int32> numbers{INT_MIN, -1, 0, 1, 2, 42, 43, 1000, INT_MAX};
    for (ai_int32 language = 3; language <= 41; ++language) {
        if (!translated.contains(language)) {
            numbers.push_back(language);
        }
    }
    for (const ai_int32 language : numbers) {
        EXPECT_EQ(AllTexts(language), english) << "language " << language;
    }
}

TEST(StringDictionaryLanguage, RussianReadsBritishEnglishOnlyForStrings1And2And8)
{
    const std::vector<std::string> english = AllTexts(4);
    const std::vector<std::string> russian = AllTexts(29);
    // Strings whose text is the same in every locale, and 31, which Russian keeps in English.
    const std::set<ai_int32> sameEverywhere{3, 10, 13, 28, 31};
    for (ai_int32 number = 0; number < StringDictionary::kStringCount; ++number) {
        const bool fallsBack = number == 1 || number == 2 || number == 8;
        if (!sameEverywhere.contains(number)) {
            EXPECT_EQ(russian[number] == english[number], fallsBack)
                << "string " << number << ": " << russian[number];
        }
    }
}
