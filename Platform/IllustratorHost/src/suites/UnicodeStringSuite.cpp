// AI Unicode String: host string objects holding UTF-16, made from and turned into bytes of the
// platform code page or UTF-8.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "SuiteCall.h"
#include "suites/SuiteTables.h"
#include "text/CodePage.h"
#include "text/Utf8.h"

namespace sim {

namespace {

AIErr Initialize(HostState& host, AIUnicodeStringHandle* str, const char* bytes, ai_int32 byteLength,
                 ai_int32 encoding)
{
    if (str == nullptr) {
        return kBadParameterErr;
    }
    *str = nullptr;
    // Null bytes are accepted with length 0 and make an empty string. The negative test also
    // protects the cast to size_t below.
    if (byteLength < 0 || (bytes == nullptr && byteLength > 0)) {
        return kBadParameterErr;
    }
    // The view takes its length from byteLength, so the input needs no NUL at its end, and NULs
    // inside it are kept.
    std::string_view input(bytes == nullptr ? "" : bytes, static_cast<std::size_t>(byteLength));
    if (encoding == kAIPlatformCharacterEncoding) {
        *str = host.NewString(DecodeWindows1252(input));
        return kNoErr;
    }
    if (encoding == kAIUTF8CharacterEncoding) {
        // Malformed UTF-8 is refused and *str stays null. The code page branch has no such case,
        // because every byte value decodes to a unit.
        std::optional<std::u16string> text = DecodeUtf8(input);
        if (!text) {
            return kBadParameterErr;
        }
        *str = host.NewString(std::move(*text));
        return kNoErr;
    }
    return kBadParameterErr;
}

AIErr Destroy(HostState& host, AIUnicodeStringHandle str)
{
    return host.strings.Remove(str) ? kNoErr : kBadParameterErr;
}

AIErr Append(HostState& host, AIUnicodeStringHandle str, AIUnicodeStringHandle tail)
{
    HostString* head = host.strings.Find(str);
    const HostString* rest = host.strings.Find(tail);
    if (head == nullptr || rest == nullptr) {
        return kBadParameterErr;
    }
    std::u16string copy = rest->text; // the tail may be the string itself
    head->text += copy;
    return kNoErr;
}

// Clamps pos to the text and takes a negative num as "up to the end". On "abcdef", pos 2 and num 3
// give "cde", pos 2 and num -1 give "cdef", and pos 9 gives an empty view. Without the clamp,
// substr would throw for a start past the end. The view points into text, so it must not outlive
// it.
std::u16string_view Range(const std::u16string& text, ai_int32 pos, ai_int32 num)
{
    std::size_t start = std::min(static_cast<std::size_t>(std::max(pos, 0)), text.size());
    std::size_t count = num < 0 ? std::u16string::npos : static_cast<std::size_t>(num);
    return std::u16string_view(text).substr(start, count);
}

ai_int32 Compare(HostState& host, AIUnicodeStringHandle str, ai_int32 pos, ai_int32 num,
                 AIUnicodeStringHandle other, ai_int32 otherPos, ai_int32 otherNum)
{
    const HostString* left = host.strings.Find(str);
    const HostString* right = host.strings.Find(other);
    if (left == nullptr || right == nullptr) {
        return 1; // a dead handle equals nothing
    }
    // Compares UTF-16 code units by value, with no locale or case rules; a range that is a prefix
    // of the other sorts first. The result is reduced to -1, 0 or 1.
    int order = Range(left->text, pos, num).compare(Range(right->text, otherPos, otherNum));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

ai_int32 Length(HostState& host, AIUnicodeStringHandle str)
{
    const HostString* string = host.strings.Find(str);
    // Counts UTF-16 units, so a character stored as a surrogate pair counts as 2.
    return string == nullptr ? 0 : static_cast<ai_int32>(string->text.size());
}

// Hands out the string's own storage without a copy. The pointer is good only until the string is
// changed or removed, for instance by Append or Destroy on the same handle.
AIErr GetUTF16Buffer(HostState& host, AIUnicodeStringHandle str, const ASUnicode** buffer, ai_int32* length)
{
    const HostString* string = host.strings.Find(str);
    if (string == nullptr || buffer == nullptr || length == nullptr) {
        return kBadParameterErr;
    }
    *buffer = string->text.c_str();
    *length = static_cast<ai_int32>(string->text.size());
    return kNoErr;
}

AIErr GetAs(HostState& host, AIUnicodeStringHandle str, ai_int32 encoding, char* buffer, ai_int32 bufferSize,
            ai_int32* byteLength)
{
    const HostString* string = host.strings.Find(str);
    if (string == nullptr || byteLength == nullptr || bufferSize < 0) {
        return kBadParameterErr;
    }
    std::string bytes;
    if (encoding == kAIPlatformCharacterEncoding) {
        bytes = EncodeWindows1252(string->text);
    } else if (encoding == kAIUTF8CharacterEncoding) {
        bytes = EncodeUtf8(string->text);
    } else {
        return kBadParameterErr;
    }
    // A null buffer asks for the full encoded size, so a caller can call once to measure and again
    // to fetch.
    if (buffer == nullptr) {
        *byteLength = static_cast<ai_int32>(bytes.size());
        return kNoErr;
    }
    // A short buffer is filled as far as it goes and the call still succeeds: 6 encoded bytes into
    // a buffer of 4 write 4 and report 4. No NUL is added, so the caller must rely on *byteLength.
    std::size_t written = std::min(bytes.size(), static_cast<std::size_t>(bufferSize));
    std::memcpy(buffer, bytes.data(), written);
    *byteLength = static_cast<ai_int32>(written);
    return kNoErr;
}

} // namespace

AIUnicodeStringSuite gUnicodeStringSuite = [] {
    AIUnicodeStringSuite suite{}; // reserved slots stay null
    suite.Initialize = ResultCall<kAIUnicodeStringSuite, 0, &Initialize>::Entry;
    // Destroy gives up a handle and so goes through ReleaseCall, unlike the other operations that
    // return an AIErr.
    suite.Destroy = ReleaseCall<kAIUnicodeStringSuite, 3, &Destroy>::Entry;
    suite.Append = ResultCall<kAIUnicodeStringSuite, 4, &Append>::Entry;
    suite.Compare = ValueCall<kAIUnicodeStringSuite, 10, &Compare>::Entry;
    suite.Length = ValueCall<kAIUnicodeStringSuite, 16, &Length>::Entry;
    suite.GetUTF16Buffer = ResultCall<kAIUnicodeStringSuite, 36, &GetUTF16Buffer>::Entry;
    suite.GetAs = ResultCall<kAIUnicodeStringSuite, 37, &GetAs>::Entry;
    return suite;
}();

} // namespace sim
