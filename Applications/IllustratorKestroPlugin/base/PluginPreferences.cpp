#include "base/PluginPreferences.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The room of a string read's first call: a setting of up to 255 bytes takes one call.
constexpr std::size_t kFirstReadSize = 256;

// Only 1 is true, as the store's other users write it.
bool IsTrue(ASBoolean value)
{
    return value == 1;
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

    // The whole stored value (empty when the store delivers nothing), or nothing when the read
    // failed or was skipped. The store writes at most the room it is given less one byte, and a
    // NUL; a value that fills that room may have been cut, so the read is made again with twice
    // the room until the value ends before it.
    std::optional<std::string> String(const char* key)
    {
        for (std::size_t room = kFirstReadSize; result == kNoErr; room *= 2) {
            buffer.assign(room, '\0');
            result =
                sAIPreference->GetStringPreference(kPrefix, key, buffer.data(), static_cast<ai_uint32>(room));
            const auto end = std::find(buffer.begin(), buffer.end() - 1, '\0');
            if (result == kNoErr && end != buffer.end() - 1) {
                return std::string(buffer.begin(), end);
            }
        }
        return std::nullopt;
    }

    // Shared by the string reads, each of which clears it first.
    std::vector<char> buffer;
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

    // The first read delivers its value even when it fails: its value was cleared before the call.
    ASBoolean neverPromptValue = 0;
    store.result = sAIPreference->GetBooleanPreference(kPrefix, kNeverPromptKey, &neverPromptValue);
    neverPrompt = IsTrue(neverPromptValue);

    makeLayersTemplate = store.Boolean(kMakeLayersTemplateKey);
    resizeArtboard = store.Boolean(kResizeArtboardKey);

    const std::optional<std::string> match = store.String(kResizeArtboardMatchStringKey);
    resizeArtboardMatchString = match && !match->empty() ? *match : kDefaultMatchString;

    liveLinkAutoConnect = store.Boolean(kLiveLinkAutoConnectKey);

    // A failed read keeps what the member held.
    if (std::optional<std::string> name = store.String(kLiveLinkExportMTSStringKey)) {
        liveLinkExportMTSString = std::move(*name);
    }

    liveLinkAutoUpdate = store.Boolean(kLiveLinkAutoUpdateKey);

    if (std::optional<std::string> folder = store.String(kLiveLinkWorkingDirStringKey)) {
        liveLinkWorkingDirString = std::move(*folder);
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
