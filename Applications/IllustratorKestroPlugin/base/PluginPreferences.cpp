#include "base/PluginPreferences.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ResultSteps.h"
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

// The room of a string read's first call: a setting of up to 254 bytes takes one call (one of 255
// fills the room as a cut one would, so it is read again).
constexpr std::size_t kFirstReadSize = 256;

// Only 1 is true, as the store's other users write it.
bool IsTrue(ASBoolean value)
{
    return value == 1;
}

// The reads after the first failure are skipped; each leaves the cleared value.
struct StoreReader {
    bool Boolean(const char* key)
    {
        ASBoolean value = 0;
        steps([&] { return sAIPreference->GetBooleanPreference(kPrefix, key, &value); });
        return IsTrue(value);
    }

    ai_int32 Integer(const char* key)
    {
        ai_int32 value = 0;
        steps([&] { return sAIPreference->GetIntegerPreference(kPrefix, key, &value); });
        return value;
    }

    // The whole stored value (empty when the store delivers nothing), or nothing when the read
    // failed or was skipped. The store writes at most the room it is given less one byte, and a
    // NUL; a value that fills that room may have been cut, so the read is made again with twice
    // the room until the value ends before it.
    std::optional<std::string> String(const char* key)
    {
        for (std::size_t room = kFirstReadSize; steps.Ok(); room *= 2) {
            buffer.assign(room, '\0');
            const bool read = steps([&] {
                return sAIPreference->GetStringPreference(kPrefix, key, buffer.data(),
                                                          static_cast<ai_uint32>(room));
            });
            const auto end = std::find(buffer.begin(), buffer.end() - 1, '\0');
            if (read && end != buffer.end() - 1) {
                return std::string(buffer.begin(), end);
            }
        }
        return std::nullopt;
    }

    ResultSteps steps;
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
    // A read that fails still delivers its cleared value, and ends the reading.
    neverPrompt = store.Boolean(kNeverPromptKey);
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

    liveLinkGraphicQuality = store.Integer(kLiveLinkGraphicQualityKey);
    return store.steps.Result();
}

AIErr PluginPreferences::Write() const
{
    ResultSteps steps;
    const auto putBoolean = [&steps](const char* key, bool value) {
        steps([&] { return sAIPreference->PutBooleanPreference(kPrefix, key, value ? 1 : 0); });
    };
    const auto putString = [&steps](const char* key, const std::string& value) {
        steps([&] { return sAIPreference->PutStringPreference(kPrefix, key, value.c_str()); });
    };

    putBoolean(kNeverPromptKey, neverPrompt);
    putBoolean(kMakeLayersTemplateKey, makeLayersTemplate);
    putBoolean(kResizeArtboardKey, resizeArtboard);
    putString(kResizeArtboardMatchStringKey, resizeArtboardMatchString);
    putBoolean(kLiveLinkAutoConnectKey, liveLinkAutoConnect);
    putString(kLiveLinkExportMTSStringKey, liveLinkExportMTSString);
    putBoolean(kLiveLinkAutoUpdateKey, liveLinkAutoUpdate);
    putString(kLiveLinkWorkingDirStringKey, liveLinkWorkingDirString);
    steps([&] {
        return sAIPreference->PutIntegerPreference(kPrefix, kLiveLinkGraphicQualityKey,
                                                   liveLinkGraphicQuality);
    });
    return steps.Result();
}
