/*
 * Finds single values in tagged text by plain search; a missing key therefore reads as empty text,
 * as false, or as an exception from the integer reader.
 */
#include "panels/TaggedValues.h"

#include <string_view>

std::string ExtractTaggedValue(const char* payload, const char* key)
{
    const std::string_view text(payload);
    const std::string opening = std::string("<") + key + ">";
    const std::string closing = std::string("</") + key + ">";
    const std::size_t open = text.find(opening);
    if (open == std::string_view::npos) {
        return {};
    }
    const std::size_t close = text.find(closing);
    if (close == std::string_view::npos) {
        return {};
    }
    const std::size_t start = open + opening.size();
    // For key "a" with value "5" at the start of the text, start is 3 and close is 4; an empty
    // value makes them equal.
    if (close <= start) {
        return {};
    }
    return std::string(text.substr(start, close - start));
}

std::string GetTaggedValue(const char* payload, const char* key)
{
    return ExtractTaggedValue(payload, key);
}

bool GetTaggedBool(const char* payload, const char* key)
{
    return ExtractTaggedValue(payload, key) == "true";
}

ai_int32 GetTaggedInt(const char* payload, const char* key)
{
    // The range check in std::stoi is that of int, so it fits ai_int32 only at equal size.
    static_assert(sizeof(int) == sizeof(ai_int32));
    return std::stoi(ExtractTaggedValue(payload, key));
}
