#include "base/PluginPreferences.h"

#include <algorithm>
#include <array>

#include "base/Suites.h"

namespace {

constexpr char kPrefix[] = "IllustratorKestroPlugin";

constexpr char kNeverPromptKey[] = "NeverPromptIllustratorKestroPreference";
constexpr char kMakeLayersTemplateKey[] = "MakeLayersTemplateIllustratorKestroPreference";
constexpr char kResizeArtboardKey[] = "ResizeArtboardIllustratorKestroPreference";
constexpr char kResizeArtboardMatchStringKey[] = "ResizeArtboardMatchStringIllustratorKestroPreference";
constexpr char kLiveLinkAutoConnectKey[] = "LiveLinkAutoConnectIllustratorKestroPreference";
constexpr char kLiveLinkExportMTSStringKey[] = "LiveLinkExportMTSStringIllustratorKestroPreference";
constexpr char kLiveLinkAutoUpdateKey[] = "LiveLinkAutoUpdateKestroIllustratorKestroPreference";
constexpr char kLiveLinkWorkingDirStringKey[] = "LiveLinkWorkingDirStringIllustratorKestroPreference";
constexpr char kLiveLinkGraphicQualityKey[] = "LiveLinkGraphicQualityIllustratorKestroPreference";

// The match string's value when none is stored.
constexpr char kDefaultMatchString[] = "Cut";

// A string setting is read back through this buffer: 255 bytes and the NUL. The store is told its
// size, so a longer stored value comes back cut instead of overrunning it.
using StringBuffer = std::array<char, 256>;

// Only 1 is true, as the store's other users write it.
bool IsTrue(ASBoolean value)
{
    return value == 1;
}

// The buffer's text up to its first NUL. A value the store had to cut may end inside a multi-byte
// UTF-8 character; that partial character is dropped so the setting stays valid UTF-8.
std::string TextOf(const StringBuffer& buffer)
{
    const auto end = std::find(buffer.begin(), buffer.end() - 1, '\0');
    std::string text(buffer.begin(), end);
    if (end != buffer.end() - 1) {
        return text;
    }
    std::size_t lead = text.size();
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) {
        --lead;
    }
    if (lead == 0) {
        return text;
    }
    const auto first = static_cast<unsigned char>(text[lead - 1]);
    const std::size_t needed = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (text.size() - (lead - 1) < needed) {
        text.resize(lead - 1);
    }
    return text;
}

// The reads after the first failure are skipped; each leaves the cleared value.
struct StoreReader {
    AIErr result = kNoErr;

    bool Boolean(const char* key)
    {
        ASBoolean value = 0;
        if (result == kNoErr) {
            result = sAIPreference->GetBooleanPreference(kPrefix, key, &value);
        }
        return IsTrue(value);
    }

    // Whether the read was made and succeeded; `buffer` then holds what the store delivered.
    bool String(const char* key, StringBuffer& buffer)
    {
        buffer.fill('\0');
        if (result == kNoErr) {
            result = sAIPreference->GetStringPreference(kPrefix, key, buffer.data(),
                                                        static_cast<ai_uint32>(buffer.size()));
            return result == kNoErr;
        }
        return false;
    }
};

} // namespace

PluginPreferences::PluginPreferences(const PluginPreferences& other)
{
    *this = other;
}

PluginPreferences::PluginPreferences(PluginPreferences&& other) noexcept
    : neverPrompt(other.neverPrompt), makeLayersTemplate(other.makeLayersTemplate),
      resizeArtboard(other.resizeArtboard),
      resizeArtboardMatchString(std::move(other.resizeArtboardMatchString)),
      liveLinkAutoConnect(other.liveLinkAutoConnect),
      liveLinkExportMTSString(std::move(other.liveLinkExportMTSString)),
      liveLinkAutoUpdate(other.liveLinkAutoUpdate.load()),
      liveLinkWorkingDirString(std::move(other.liveLinkWorkingDirString)),
      liveLinkGraphicQuality(other.liveLinkGraphicQuality.load())
{
}

PluginPreferences& PluginPreferences::operator=(const PluginPreferences& other)
{
    neverPrompt = other.neverPrompt;
    makeLayersTemplate = other.makeLayersTemplate;
    resizeArtboard = other.resizeArtboard;
    resizeArtboardMatchString = other.resizeArtboardMatchString;
    liveLinkAutoConnect = other.liveLinkAutoConnect;
    liveLinkExportMTSString = other.liveLinkExportMTSString;
    liveLinkAutoUpdate = other.liveLinkAutoUpdate.load();
    liveLinkWorkingDirString = other.liveLinkWorkingDirString;
    liveLinkGraphicQuality = other.liveLinkGraphicQuality.load();
    return *this;
}

AIErr PluginPreferences::Read()
{
    StoreReader store;
    StringBuffer buffer{};

    // The first read delivers its value even when it fails: its value was cleared before the call.
    ASBoolean neverPromptValue = 0;
    store.result = sAIPreference->GetBooleanPreference(kPrefix, kNeverPromptKey, &neverPromptValue);
    neverPrompt = IsTrue(neverPromptValue);

    makeLayersTemplate = store.Boolean(kMakeLayersTemplateKey);
    resizeArtboard = store.Boolean(kResizeArtboardKey);

    if (store.String(kResizeArtboardMatchStringKey, buffer) && buffer[0] != '\0') {
        resizeArtboardMatchString = TextOf(buffer);
    } else {
        resizeArtboardMatchString = kDefaultMatchString;
    }

    liveLinkAutoConnect = store.Boolean(kLiveLinkAutoConnectKey);

    // A failed read keeps what the member held.
    if (store.String(kLiveLinkExportMTSStringKey, buffer)) {
        liveLinkExportMTSString = TextOf(buffer);
    }

    liveLinkAutoUpdate = store.Boolean(kLiveLinkAutoUpdateKey);

    if (store.String(kLiveLinkWorkingDirStringKey, buffer)) {
        liveLinkWorkingDirString = TextOf(buffer);
    }

    // The last read delivers its cleared value even when it fails, as the first does.
    ai_int32 quality = 0;
    if (store.result == kNoErr) {
        store.result = sAIPreference->GetIntegerPreference(kPrefix, kLiveLinkGraphicQualityKey, &quality);
    }
    liveLinkGraphicQuality = quality;

    return store.result;
}

AIErr PluginPreferences::Write() const
{
    AIErr result = kNoErr;
    const auto putBoolean = [&result](const char* key, bool value) {
        if (result == kNoErr) {
            result = sAIPreference->PutBooleanPreference(kPrefix, key, value ? 1 : 0);
        }
    };
    const auto putString = [&result](const char* key, const std::string& value) {
        if (result == kNoErr) {
            result = sAIPreference->PutStringPreference(kPrefix, key, value.c_str());
        }
    };

    putBoolean(kNeverPromptKey, neverPrompt);
    putBoolean(kMakeLayersTemplateKey, makeLayersTemplate);
    putBoolean(kResizeArtboardKey, resizeArtboard);
    putString(kResizeArtboardMatchStringKey, resizeArtboardMatchString);
    putBoolean(kLiveLinkAutoConnectKey, liveLinkAutoConnect);
    putString(kLiveLinkExportMTSStringKey, liveLinkExportMTSString);
    putBoolean(kLiveLinkAutoUpdateKey, liveLinkAutoUpdate);
    putString(kLiveLinkWorkingDirStringKey, liveLinkWorkingDirString);
    if (result == kNoErr) {
        result =
            sAIPreference->PutIntegerPreference(kPrefix, kLiveLinkGraphicQualityKey, liveLinkGraphicQuality);
    }
    return result;
}
