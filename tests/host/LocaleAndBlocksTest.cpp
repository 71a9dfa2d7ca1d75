// The user-interface locale in a host block, the language numbers, the host version, and the
// blocks the plug-in must free.
#include <gtest/gtest.h>

#include <string_view>

#include "HostTestSupport.h"

namespace {

// Asks a simulated host for its locale, language numbers and version through the suites a plug-in
// would acquire. The locale name arrives in a block that the caller owns and hands back through
// the blocks suite, while the host's count of live blocks shows whether that happened.
TEST(LocaleAndBlocks, LocaleNameComesInABlockWithItsNulCountedAndMustBeFreedOnce)
{
    sim::HostOptions options;
    options.locale = "de_DE";
    sim::Host host(options);
    auto* formats = hosttest::Acquire<AIStringFormatUtilsSuite>(host, kAIStringFormatUtilsSuite,
                                                                kAIStringFormatUtilsSuiteVersion);
    auto* blocks = hosttest::Acquire<SPBlocksSuite>(host, kSPBlocksSuite, kSPBlocksSuiteVersion);
    AILocaleNameBuffer name{};
    ASSERT_EQ(formats->GetLocaleName(kAIUILocale, &name), kNoErr);
    // Five letters and the closing NUL make 6. The comparison below gives both strings a length of
    // 6, so that the NUL is compared too.
    ASSERT_EQ(name.count, 6);
    EXPECT_EQ(std::string(name.block, 6), std::string("de_DE\0", 6));
    EXPECT_EQ(host.Live(sim::HostObject::Block), 1);
    EXPECT_EQ(blocks->FreeBlock(name.block), kNoErr);
    // A block already freed is refused, as is an address the host never handed out.
    EXPECT_EQ(blocks->FreeBlock(name.block), kBadParameterErr);
    char own = 0;
    EXPECT_EQ(blocks->FreeBlock(&own), kBadParameterErr);
    EXPECT_EQ(host.Live(sim::HostObject::Block), 0);
}

TEST(LocaleAndBlocks, LocaleCodesMapToTheHostsLanguageNumbers)
{
    sim::Host host;
    auto* formats = hosttest::Acquire<AIStringFormatUtilsSuite>(host, kAIStringFormatUtilsSuite,
                                                                kAIStringFormatUtilsSuiteVersion);
    struct Case {
        const char* locale;
        ai_int32 language;
    };
    for (Case c : {Case{"en_US", 3}, Case{"en_GB", 4}, Case{"de_DE", 5}, Case{"fr_FR", 6}, Case{"es_ES", 15},
                   Case{"pt_BR", 18}, Case{"de_CH", 22}, Case{"ru_RU", 29}, Case{"fr_MA", 41},
                   Case{"xx_XX", 0}, Case{"de", 0}, Case{"", 0}}) {
        // No case expects -1, so a call that leaves the variable unset is noticed. Unknown,
        // incomplete and empty codes succeed with 0.
        ai_int32 language = -1;
        EXPECT_EQ(formats->GetLanguageFromLocale(c.locale, &language), kNoErr);
        EXPECT_EQ(language, c.language) << c.locale;
    }
}

TEST(LocaleAndBlocks, RuntimeAnswersTheConfiguredMajorVersion)
{
    sim::HostOptions options;
    options.majorVersion = 21;
    sim::Host host(options);
    auto* runtime = hosttest::Acquire<AIRuntimeSuite>(host, kAIRuntimeSuite, kAIRuntimeSuiteVersion);
    EXPECT_EQ(runtime->GetAppMajorVersion(), 21);
}

} // namespace
