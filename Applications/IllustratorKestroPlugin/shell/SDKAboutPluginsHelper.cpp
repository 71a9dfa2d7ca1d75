/*
 * Builds the alert text from two dictionary strings and shows it through a suite held just for
 * that call. The lease fills the helper's suite pointer when it is made and clears it when it
 * goes, so PopAboutBox must finish with the pointer before returning.
 */
#include "shell/SDKAboutPluginsHelper.h"

#include "SPSuites.h"
#include "strings/DictionaryHostText.h"

namespace {

// Gives the helper's own suite back on every way out, also when making a string throws.
class UserSuiteLease {
public:
    UserSuiteLease(SPBasicSuite* basic, AIUserSuite*& suite) : basic_(basic), suite_(suite)
    {
        const void* acquired = nullptr;
        if (suite_ == nullptr &&
            basic_->AcquireSuite(kAIUserSuite, kAIUserSuiteVersion, &acquired) == kNoErr) {
            suite_ = static_cast<AIUserSuite*>(const_cast<void*>(acquired));
        }
    }
    UserSuiteLease(const UserSuiteLease&) = delete;
    UserSuiteLease& operator=(const UserSuiteLease&) = delete;
    ~UserSuiteLease()
    {
        // Null means the acquisition failed, so there is nothing to give back.
        if (suite_ != nullptr) {
            basic_->ReleaseSuite(kAIUserSuite, kAIUserSuiteVersion);
            suite_ = nullptr;
        }
    }

private:
    SPBasicSuite* basic_;
    AIUserSuite*& suite_;
};

} // namespace

void SDKAboutPluginsHelper::PopAboutBox(SPMessageData* message, const char* title, const char* description)
{
    // Needs a name: an unnamed temporary would release the suite before the alert.
    const UserSuiteLease lease(message->basic, userSuite);
    if (userSuite == nullptr) {
        return;
    }
    ai::UnicodeString text = MakeHostStringFromDictionaryText(title != nullptr ? title : "");
    text.append(ai::UnicodeString::FromPlatform("\n\n"));
    text.append(MakeHostStringFromDictionaryText(description != nullptr ? description : ""));
    userSuite->MessageAlert(text.get());
}
