/*
 * Appends tagged text to the caller's string, so items stand in call order; the other forms here
 * all end in the character-pointer one.
 */
#include "panels/PayloadElement.h"

void AppendTaggedValue(const char* key, const char* value, std::string& out)
{
    out += '<';
    out += key;
    out += '>';
    out += value;
    out += "</";
    out += key;
    out += '>';
}

void AppendTaggedValue(const char* key, const std::string& value, std::string& out)
{
    // Through c_str the value ends at its first NUL.
    AppendTaggedValue(key, value.c_str(), out);
}

void AppendTaggedBool(const char* key, bool value, std::string& out)
{
    AppendTaggedValue(key, value ? "true" : "false", out);
}

std::string PayloadElement::ToTaggedText() const
{
    std::string text;
    AppendTaggedValue(name, content, text);
    return text;
}
