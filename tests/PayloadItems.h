// Tagged-text payload items as the tests write and read them: "<key>value</key>".
#pragma once

#include <string>

inline std::string Item(const std::string& key, const std::string& value)
{
    return "<" + key + ">" + value + "</" + key + ">";
}

// The text of a key's item in a payload the plug-in sent; "(missing)" without one.
inline std::string Value(const std::string& payload, const std::string& key)
{
    const std::string opening = "<" + key + ">";
    const std::size_t start = payload.find(opening);
    const std::size_t end = payload.find("</" + key + ">");
    if (start == std::string::npos || end == std::string::npos) {
        return "(missing)";
    }
    return payload.substr(start + opening.size(), end - start - opening.size());
}
