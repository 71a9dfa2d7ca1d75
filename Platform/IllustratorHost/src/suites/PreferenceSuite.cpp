// AI Preference: booleans, integers and strings by (prefix, key). A get of a key never written
// succeeds and leaves the caller's value alone, as the host's store does.
#include <algorithm>
#include <cstring>

#include "SuiteCall.h"
#include "suites/SuiteTables.h"

namespace sim {

namespace {

// Code of a put whose value could not be written to the preference file.
constexpr AIErr kPreferenceFileErr = MakeFourCharCode("PREF");

using Kind = PreferenceValue::Kind;

bool MakeKey(const char* prefix, const char* suffix, PreferenceKey& key)
{
    if (suffix == nullptr) {
        return false;
    }
    key = {prefix == nullptr ? "" : prefix, suffix}; // a null prefix names the host's own settings
    return true;
}

AIErr GetNumber(HostState& host, const char* prefix, const char* suffix, Kind kind, ai_int32* value)
{
    PreferenceKey key;
    if (value == nullptr || !MakeKey(prefix, suffix, key)) {
        return kBadParameterErr;
    }
    if (const PreferenceValue* stored = host.preferences.Find(key, kind)) {
        *value = stored->number;
    }
    return kNoErr;
}

AIErr Put(HostState& host, const char* prefix, const char* suffix, PreferenceValue value)
{
    PreferenceKey key;
    if (!MakeKey(prefix, suffix, key)) {
        return kBadParameterErr;
    }
    return host.preferences.Put(key, std::move(value)) ? kNoErr : kPreferenceFileErr;
}

AIErr GetBooleanPreference(HostState& host, const char* prefix, const char* suffix, ASBoolean* value)
{
    return GetNumber(host, prefix, suffix, Kind::Boolean, value);
}

AIErr PutBooleanPreference(HostState& host, const char* prefix, const char* suffix, ASBoolean value)
{
    return Put(host, prefix, suffix, {Kind::Boolean, value, {}});
}

AIErr GetIntegerPreference(HostState& host, const char* prefix, const char* suffix, ai_int32* value)
{
    return GetNumber(host, prefix, suffix, Kind::Integer, value);
}

AIErr PutIntegerPreference(HostState& host, const char* prefix, const char* suffix, ai_int32 value)
{
    return Put(host, prefix, suffix, {Kind::Integer, value, {}});
}

// The sized form of the string get: at most valueSize - 1 bytes and a NUL, so a long stored value
// cannot overrun the caller's buffer.
AIErr GetStringPreference(HostState& host, const char* prefix, const char* suffix, char* value,
                          ai_uint32 valueSize)
{
    PreferenceKey key;
    if (value == nullptr || valueSize == 0 || !MakeKey(prefix, suffix, key)) {
        return kBadParameterErr;
    }
    if (const PreferenceValue* stored = host.preferences.Find(key, Kind::String)) {
        std::size_t length = std::min<std::size_t>(stored->text.size(), valueSize - 1);
        std::memcpy(value, stored->text.data(), length);
        value[length] = '\0';
    }
    return kNoErr;
}

AIErr PutStringPreference(HostState& host, const char* prefix, const char* suffix, const char* value)
{
    if (value == nullptr) {
        return kBadParameterErr;
    }
    return Put(host, prefix, suffix, {Kind::String, 0, value});
}

} // namespace

AIPreferenceSuite gPreferenceSuite = [] {
    AIPreferenceSuite suite{}; // reserved slots stay null
    suite.GetBooleanPreference = ResultCall<kAIPreferenceSuite, 0, &GetBooleanPreference>::Entry;
    suite.PutBooleanPreference = ResultCall<kAIPreferenceSuite, 1, &PutBooleanPreference>::Entry;
    suite.GetIntegerPreference = ResultCall<kAIPreferenceSuite, 2, &GetIntegerPreference>::Entry;
    suite.PutIntegerPreference = ResultCall<kAIPreferenceSuite, 3, &PutIntegerPreference>::Entry;
    suite.GetStringPreference = ResultCall<kAIPreferenceSuite, 6, &GetStringPreference>::Entry;
    suite.PutStringPreference = ResultCall<kAIPreferenceSuite, 7, &PutStringPreference>::Entry;
    return suite;
}();

} // namespace sim
