// The host's preference store: typed values addressed by (prefix, key), kept in a file from one
// host session to the next when a file is given.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "AITypes.h"

namespace sim {

struct PreferenceValue {
    enum class Kind { Boolean, Integer, String };
    Kind kind = Kind::Integer;
    ai_int32 number = 0; // booleans and integers
    std::string text;    // strings

    bool operator==(const PreferenceValue&) const = default;
};

using PreferenceKey = std::pair<std::string, std::string>; // (prefix, key)
using PreferenceMap = std::map<PreferenceKey, PreferenceValue>;

class PreferenceStore {
public:
    // Reads the file when it is given and exists.
    explicit PreferenceStore(std::filesystem::path file);

    // Null when the key was never written with a value of this kind.
    const PreferenceValue* Find(const PreferenceKey& key, PreferenceValue::Kind kind) const;
    // Keeps the value and writes the file; false when the file could not be written (the value is
    // still kept for this session).
    bool Put(const PreferenceKey& key, PreferenceValue value);

private:
    std::filesystem::path file_;
    PreferenceMap values_;
};

} // namespace sim
