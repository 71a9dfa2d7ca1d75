/*
 * Each object here owns one host string handle, or none after a move. Construction, appending and
 * conversion go through the shared suite pointer and turn a failing result into an exception. The
 * suite must therefore be acquired before the first string is built. Moving passes the handle on
 * and leaves null behind, so one object at a time destroys it. Text comes back out as copies that
 * do not depend on the handle afterwards.
 */
#include "AIUnicodeString.h"

#include <utility>

namespace ai {

// Delegates with a null data pointer and length 0, so even an empty string calls the host and can
// throw.
UnicodeString::UnicodeString() : UnicodeString(std::string_view{}, kAIUTF8CharacterEncoding) {}

UnicodeString::UnicodeString(std::string_view bytes, ai_int32 encoding)
{
    check_ai_error(
        sAIUnicodeString->Initialize(&handle_, bytes.data(), static_cast<ai_int32>(bytes.size()), encoding));
}

UnicodeString UnicodeString::Adopt(AIUnicodeStringHandle handle) noexcept
{
    return UnicodeString(handle);
}

UnicodeString::UnicodeString(UnicodeString&& other) noexcept : handle_(std::exchange(other.handle_, nullptr))
{
}

UnicodeString& UnicodeString::operator=(UnicodeString&& other) noexcept
{
    // Without this test a self-move would destroy the string and leave the object holding null.
    if (this != &other) {
        reset();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

UnicodeString::~UnicodeString()
{
    reset();
}

void UnicodeString::reset() noexcept
{
    // Null means moved from or adopted as null. With the suite pointer gone there is nothing to
    // call, so the handle is just dropped; destructors may run that late.
    if (handle_ != nullptr && sAIUnicodeString != nullptr) {
        sAIUnicodeString->Destroy(handle_);
    }
    handle_ = nullptr;
}

UnicodeString& UnicodeString::append(const UnicodeString& tail)
{
    check_ai_error(sAIUnicodeString->Append(handle_, tail.handle_));
    return *this;
}

ai_int32 UnicodeString::length() const
{
    return sAIUnicodeString->Length(handle_);
}

std::string UnicodeString::getAs(ai_int32 encoding) const
{
    ai_int32 needed = 0;
    // A null buffer with capacity 0 asks only for the size. For a reported 5, five bytes are
    // allocated and the second call fills them.
    check_ai_error(sAIUnicodeString->GetAs(handle_, encoding, nullptr, 0, &needed));
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    if (needed > 0) {
        // The same variable goes in by value as the capacity and comes back as the count written,
        // which the resize then applies.
        check_ai_error(sAIUnicodeString->GetAs(handle_, encoding, bytes.data(), needed, &needed));
        bytes.resize(static_cast<std::size_t>(needed));
    }
    return bytes;
}

std::u16string UnicodeString::as_UTF16() const
{
    const ASUnicode* buffer = nullptr;
    ai_int32 units = 0;
    check_ai_error(sAIUnicodeString->GetUTF16Buffer(handle_, &buffer, &units));
    // The units are copied, so the result outlives the host's buffer. A null buffer is handled
    // apart because a string must not be constructed from a null pointer.
    return buffer == nullptr ? std::u16string{} : std::u16string(buffer, static_cast<std::size_t>(units));
}

} // namespace ai
