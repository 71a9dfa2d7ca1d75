// AI Runtime (the host's version), AI String Format Utils (its user-interface locale) and AI
// Assertion (held by the plug-in, never called).
#include <array>
#include <cstring>
#include <string_view>

#include "SuiteCall.h"
#include "suites/SuiteTables.h"

namespace sim {

namespace {

// The host's language numbers, from 3 on; a locale not listed has language number 0.
constexpr std::array<std::string_view, 39> kLanguageLocales = {
    "en_US", "en_GB", "de_DE", "fr_FR", "it_IT", "ja_JP", "zh_CN", "zh_TW", "ko_KR", "ar_AE",
    "en_CA", "fr_CA", "es_ES", "sv_SE", "pt_PT", "pt_BR", "pl_PL", "nl_NL", "da_DK", "de_CH",
    "nb_NO", "nn_NO", "fi_FI", "cs_CZ", "hu_HU", "el_GR", "ru_RU", "ro_RO", "tr_TR", "th_TH",
    "vi_VN", "bg_BG", "he_IL", "uk_UA", "es_MX", "fa_IR", "en_AE", "en_IL", "fr_MA",
};
constexpr ai_int32 kFirstLanguageNumber = 3;
constexpr ai_int32 kUnknownLanguage = 0;

ai_int32 GetAppMajorVersion(HostState& host)
{
    return host.options.majorVersion;
}

AIErr GetLocaleName(HostState& host, ai_int32 kind, AILocaleNameBuffer* name)
{
    if (name == nullptr) {
        return kBadParameterErr;
    }
    name->count = 0;
    name->block = nullptr;
    if (kind != kAIUILocale) {
        return kBadParameterErr;
    }
    const std::string& locale = host.options.locale;
    char* block = host.blocks.Add(locale.size() + 1);
    std::memcpy(block, locale.c_str(), locale.size() + 1);
    name->count = static_cast<ai_int32>(locale.size() + 1);
    name->block = block;
    return kNoErr;
}

AIErr GetLanguageFromLocale(HostState&, const char* locale, ai_int32* language)
{
    if (locale == nullptr || language == nullptr) {
        return kBadParameterErr;
    }
    *language = kUnknownLanguage;
    for (std::size_t i = 0; i < kLanguageLocales.size(); ++i) {
        if (kLanguageLocales[i] == locale) {
            *language = kFirstLanguageNumber + static_cast<ai_int32>(i);
        }
    }
    return kNoErr;
}

void Assert(HostState&, AIBoolean, const char*) {}

} // namespace

AIRuntimeSuite gRuntimeSuite = [] {
    AIRuntimeSuite suite{}; // reserved slots stay null
    suite.GetAppMajorVersion = ValueCall<kAIRuntimeSuite, 11, &GetAppMajorVersion>::Entry;
    return suite;
}();

AIStringFormatUtilsSuite gStringFormatUtilsSuite = [] {
    AIStringFormatUtilsSuite suite{}; // reserved slots stay null
    suite.GetLocaleName = ResultCall<kAIStringFormatUtilsSuite, 0, &GetLocaleName>::Entry;
    suite.GetLanguageFromLocale = ResultCall<kAIStringFormatUtilsSuite, 1, &GetLanguageFromLocale>::Entry;
    return suite;
}();

AIAssertionSuite gAssertionSuite = [] {
    AIAssertionSuite suite{}; // reserved slots stay null
    suite.Assert = ValueCall<kAIAssertionSuite, 0, &Assert>::Entry;
    return suite;
}();

} // namespace sim
