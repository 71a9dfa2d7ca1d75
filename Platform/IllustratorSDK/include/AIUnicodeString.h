// ai::UnicodeString: an owning wrapper over a host Unicode string. Every failing host call throws
// ai::Error. It calls the host through the plug-in's global AI Unicode String Suite pointer.
#pragma once

#include <string>
#include <string_view>

#include "AIError.h"
#include "AIShellSuites.h"

extern "C" AIUnicodeStringSuite* sAIUnicodeString;

namespace ai {

class UnicodeString {
public:
    // An empty host string.
    UnicodeString();
    // The bytes converted from the given encoding (kAIPlatformCharacterEncoding or
    // kAIUTF8CharacterEncoding).
    UnicodeString(std::string_view bytes, ai_int32 encoding);
    static UnicodeString FromUTF8(std::string_view bytes) { return {bytes, kAIUTF8CharacterEncoding}; }
    static UnicodeString FromPlatform(std::string_view bytes)
    {
        return {bytes, kAIPlatformCharacterEncoding};
    }
    // Takes over a string the host handed out.
    static UnicodeString Adopt(AIUnicodeStringHandle handle) noexcept;

    UnicodeString(UnicodeString&& other) noexcept;
    UnicodeString& operator=(UnicodeString&& other) noexcept;
    UnicodeString(const UnicodeString&) = delete;
    UnicodeString& operator=(const UnicodeString&) = delete;
    ~UnicodeString();

    UnicodeString& append(const UnicodeString& tail);
    ai_int32 length() const;
    std::string as_Platform() const { return getAs(kAIPlatformCharacterEncoding); }
    std::string as_UTF8() const { return getAs(kAIUTF8CharacterEncoding); }
    std::u16string as_UTF16() const;

    AIUnicodeStringHandle get() const noexcept { return handle_; }

private:
    explicit UnicodeString(AIUnicodeStringHandle handle) noexcept : handle_(handle) {}
    std::string getAs(ai_int32 encoding) const;
    void reset() noexcept;

    AIUnicodeStringHandle handle_ = nullptr;
};

} // namespace ai
