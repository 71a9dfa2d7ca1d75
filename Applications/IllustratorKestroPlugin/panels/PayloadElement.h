// The tagged text that every panel event carries: a root element whose content is a run of items
// "<key>value</key>". Values go in byte for byte, unescaped, because the panels read them back the
// same way.
#pragma once

#include <string>

// Appends "<key>value</key>" to out.
void AppendTaggedValue(const char* key, const char* value, std::string& out);
void AppendTaggedValue(const char* key, const std::string& value, std::string& out);
// Booleans travel as "true" and "false".
void AppendTaggedBool(const char* key, bool value, std::string& out);

// The element a sender builds: items are appended to content in the sender's key order, then the
// whole element is rendered once.
class PayloadElement {
public:
    explicit PayloadElement(const char* elementName = "payload") : name(elementName) {}

    // "<name>" + content + "</name>".
    std::string ToTaggedText() const;

    const char* name; // static text
    std::string content;
};
