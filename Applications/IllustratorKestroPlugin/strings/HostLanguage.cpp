#include "strings/HostLanguage.h"

#include "base/Suites.h"

namespace {

// The host's language number of British English, used when the host leaves the number unset.
constexpr ai_int32 kBritishEnglishLanguage = 4;

// Owns the block the host allocated for a locale name and frees it through the SP Blocks Suite.
class HostBlock {
public:
    explicit HostBlock(char* block) : block_(block) {}
    ~HostBlock()
    {
        if (block_ != nullptr) {
            sSPBlocks->FreeBlock(block_);
        }
    }
    HostBlock(const HostBlock&) = delete;
    HostBlock& operator=(const HostBlock&) = delete;

private:
    char* block_;
};

} // namespace

std::string GetHostLocaleName()
{
    AILocaleNameBuffer name{0, nullptr};
    sAIStringFormatUtils->GetLocaleName(kAIUILocale, &name);
    const HostBlock owner(name.block);

    if (name.count <= 0 || name.block == nullptr) {
        return {};
    }
    std::string locale(name.block, static_cast<std::size_t>(name.count));
    if (locale.back() == '\0') {
        locale.pop_back();
    }
    return locale;
}

ai_int32 GetHostLanguage()
{
    const std::string locale = GetHostLocaleName();
    ai_int32 language = kBritishEnglishLanguage;
    sAIStringFormatUtils->GetLanguageFromLocale(locale.c_str(), &language);
    return language;
}
