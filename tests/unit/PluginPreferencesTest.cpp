// The plug-in's settings in the host's preference store: what a first start reads, how values
// travel, and where a failing store stops reading and writing.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InProcessHost.h"
#include "SuitePositions.h"
#include "base/PluginPreferences.h"

namespace {

constexpr char kPrefix[] = "IllustratorKestroPlugin";
constexpr ASErr kStoreErr = MakeFourCharCode("PREF");

enum class Kind { Boolean, String, Integer };

// The nine settings in the order they are read and written.
struct Setting {
    const char* key;
    Kind kind;
    int nthOfKind; // 1-based position among the store calls of its kind
};
const std::vector<Setting> kSettings = {
    {"NeverPromptIllustratorKestroPreference", Kind::Boolean, 1},
    {"MakeLayersTemplateIllustratorKestroPreference", Kind::Boolean, 2},
    {"ResizeArtboardIllustratorKestroPreference", Kind::Boolean, 3},
    {"ResizeArtboardMatchStringIllustratorKestroPreference", Kind::String, 1},
    {"LiveLinkAutoConnectIllustratorKestroPreference", Kind::Boolean, 4},
    {"LiveLinkExportMTSStringIllustratorKestroPreference", Kind::String, 2},
    {"LiveLinkAutoUpdateKestroIllustratorKestroPreference", Kind::Boolean, 5},
    {"LiveLinkWorkingDirStringIllustratorKestroPreference", Kind::String, 3},
    {"LiveLinkGraphicQualityIllustratorKestroPreference", Kind::Integer, 1},
};

// The store's read and write operations of each kind.
struct StoreOperations {
    int get;
    int put;
};

StoreOperations OperationsOf(Kind kind)
{
    switch (kind) {
    case Kind::Boolean:
        return {PositionOf(&AIPreferenceSuite::GetBooleanPreference),
                PositionOf(&AIPreferenceSuite::PutBooleanPreference)};
    case Kind::String:
        return {PositionOf(&AIPreferenceSuite::GetStringPreference),
                PositionOf(&AIPreferenceSuite::PutStringPreference)};
    case Kind::Integer:
        return {PositionOf(&AIPreferenceSuite::GetIntegerPreference),
                PositionOf(&AIPreferenceSuite::PutIntegerPreference)};
    }
    return {-1, -1};
}

// A record's nine values, compared and printed as one.
struct Values {
    bool neverPrompt = false;
    bool makeLayersTemplate = false;
    bool resizeArtboard = false;
    std::string matchString;
    bool autoConnect = false;
    std::string exportMTS;
    bool autoUpdate = false;
    std::string workingDir;
    ai_int32 quality = 0;

    bool operator==(const Values&) const = default;
};

void PrintTo(const Values& v, std::ostream* os)
{
    *os << "{" << v.neverPrompt << v.makeLayersTemplate << v.resizeArtboard << " '" << v.matchString << "' "
        << v.autoConnect << " '" << v.exportMTS << "' " << v.autoUpdate << " '" << v.workingDir << "' "
        << v.quality << "}";
}

Values ValuesOf(const PluginPreferences& p)
{
    return {p.neverPrompt,           p.makeLayersTemplate,
            p.resizeArtboard,        p.GetResizeArtboardMatchString(),
            p.liveLinkAutoConnect,   p.GetLiveLinkExportMTSString(),
            p.liveLinkAutoUpdate,    p.GetLiveLinkWorkingDirString(),
            p.liveLinkGraphicQuality};
}

void Assign(PluginPreferences& p, const Values& v)
{
    p.neverPrompt = v.neverPrompt;
    p.makeLayersTemplate = v.makeLayersTemplate;
    p.resizeArtboard = v.resizeArtboard;
    p.resizeArtboardMatchString = v.matchString;
    p.liveLinkAutoConnect = v.autoConnect;
    p.liveLinkExportMTSString = v.exportMTS;
    p.liveLinkAutoUpdate = v.autoUpdate;
    p.liveLinkWorkingDirString = v.workingDir;
    p.liveLinkGraphicQuality = v.quality;
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { env.Acquire(kAIPreferenceSuite, kAIPreferenceSuiteVersion, sAIPreference); }
    void TearDown() override { EXPECT_EQ(env.ReleaseAndReportOutstanding(), ""); }

    sim::Host& host() { return env.host; }

    void Store(const Values& v)
    {
        host().StoreBoolean(kPrefix, kSettings[0].key, v.neverPrompt);
        host().StoreBoolean(kPrefix, kSettings[1].key, v.makeLayersTemplate);
        host().StoreBoolean(kPrefix, kSettings[2].key, v.resizeArtboard);
        host().StoreString(kPrefix, kSettings[3].key, v.matchString);
        host().StoreBoolean(kPrefix, kSettings[4].key, v.autoConnect);
        host().StoreString(kPrefix, kSettings[5].key, v.exportMTS);
        host().StoreBoolean(kPrefix, kSettings[6].key, v.autoUpdate);
        host().StoreString(kPrefix, kSettings[7].key, v.workingDir);
        host().StoreInteger(kPrefix, kSettings[8].key, v.quality);
    }

    // What the store holds for the nine keys; a missing key reads as a value no setting has.
    Values Stored()
    {
        const auto boolean = [this](int i) { return host().StoredBoolean(kPrefix, kSettings[i].key) == 1; };
        const auto text = [this](int i) {
            return host().StoredString(kPrefix, kSettings[i].key).value_or("<absent>");
        };
        return {boolean(0), boolean(1), boolean(2),
                text(3),    boolean(4), text(5),
                boolean(6), text(7),    host().StoredInteger(kPrefix, kSettings[8].key).value_or(-999)};
    }

    int StoreGets()
    {
        return host().CallCount(kAIPreferenceSuite, OperationsOf(Kind::Boolean).get) +
               host().CallCount(kAIPreferenceSuite, OperationsOf(Kind::String).get) +
               host().CallCount(kAIPreferenceSuite, OperationsOf(Kind::Integer).get);
    }

    InProcessHost env;
};

const Values kStoredValues{true, true, true, "Crease", true, "Die MTS", true, "C:\\Kestro\\Export", 3};

TEST_F(PreferencesTest, ConstructionReadsNothingAndHoldsTheDefaults)
{
    Store(kStoredValues);
    PluginPreferences prefs;
    EXPECT_EQ(ValuesOf(prefs), Values{});
    EXPECT_EQ(StoreGets(), 0);
}

TEST_F(PreferencesTest, FirstStartWithAnEmptyStoreGivesDefaultsAndCutAsMatchString)
{
    PluginPreferences prefs;
    EXPECT_EQ(prefs.Read(), kNoErr);
    Values expected;
    expected.matchString = "Cut";
    EXPECT_EQ(ValuesOf(prefs), expected);
}

TEST_F(PreferencesTest, WrittenValuesAreStoredUnderTheirKeysAndReadBack)
{
    const Values written{true, false, true, "Crease", false, "Die MTS", true, "/home/kestro/\u00e9xport", 7};
    PluginPreferences prefs;
    Assign(prefs, written);
    EXPECT_EQ(prefs.Write(), kNoErr);
    EXPECT_EQ(Stored(), written);
    EXPECT_EQ(host().StoredBoolean(kPrefix, kSettings[1].key), 0);

    PluginPreferences again;
    EXPECT_EQ(again.Read(), kNoErr);
    EXPECT_EQ(ValuesOf(again), written);
}

TEST_F(PreferencesTest, AStringTheStoreDoesNotHoldReadsEmptyAfterOneItDoes)
{
    // The string reads share one buffer: each must start cleared, or a later key that the store
    // leaves alone would read back an earlier key's text.
    host().StoreString(kPrefix, kSettings[3].key, "Die Cut Line");
    PluginPreferences prefs;
    EXPECT_EQ(prefs.Read(), kNoErr);
    EXPECT_EQ(prefs.GetResizeArtboardMatchString(), "Die Cut Line");
    EXPECT_EQ(prefs.GetLiveLinkExportMTSString(), "");
    EXPECT_EQ(prefs.GetLiveLinkWorkingDirString(), "");
}

TEST_F(PreferencesTest, OnlyTheStoredValueOneReadsAsTrue)
{
    const struct {
        ai_int32 stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        for (int i : {0, 1, 2, 4, 6}) {
            host().StoreBoolean(kPrefix, kSettings[i].key, c.stored);
        }
        PluginPreferences prefs;
        ASSERT_EQ(prefs.Read(), kNoErr);
        EXPECT_EQ(prefs.neverPrompt, c.expected) << c.stored;
        EXPECT_EQ(prefs.makeLayersTemplate, c.expected) << c.stored;
        EXPECT_EQ(prefs.resizeArtboard, c.expected) << c.stored;
        EXPECT_EQ(prefs.liveLinkAutoConnect, c.expected) << c.stored;
        EXPECT_EQ(prefs.liveLinkAutoUpdate, c.expected) << c.stored;
    }
}

TEST_F(PreferencesTest, AnEmptyMatchStringIsStoredEmptyAndReadsBackAsCut)
{
    PluginPreferences prefs;
    prefs.resizeArtboardMatchString = "";
    ASSERT_EQ(prefs.Write(), kNoErr);
    EXPECT_EQ(host().StoredString(kPrefix, kSettings[3].key), "");

    PluginPreferences again;
    ASSERT_EQ(again.Read(), kNoErr);
    EXPECT_EQ(again.GetResizeArtboardMatchString(), "Cut");
    // The two other strings keep an empty stored text.
    EXPECT_EQ(again.GetLiveLinkExportMTSString(), "");
    EXPECT_EQ(again.GetLiveLinkWorkingDirString(), "");
}

TEST_F(PreferencesTest, TheGraphicQualityIsNotRangeChecked)
{
    for (ai_int32 quality : {7, -1}) {
        PluginPreferences prefs;
        prefs.liveLinkGraphicQuality = quality;
        ASSERT_EQ(prefs.Write(), kNoErr);
        PluginPreferences again;
        ASSERT_EQ(again.Read(), kNoErr);
        EXPECT_EQ(again.liveLinkGraphicQuality, quality);
    }
}

// Each case makes the store fail at one of the nine keys.
class PreferencesFailureTest : public PreferencesTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    const Setting& failing() const { return kSettings[GetParam()]; }
    // Whether the setting at index i comes before the failing one.
    bool Before(std::size_t i) const { return i < GetParam(); }
};

// A failing get ends the reading: the settings before it hold what was stored, every boolean from it
// on is false, the match string "Cut", the two other strings keep their values, the quality is 0,
// and the failing code comes back unchanged.
TEST_P(PreferencesFailureTest, AFailingReadStopsTheReadingAndIsReturned)
{
    Store(kStoredValues);
    host().FailCall(kAIPreferenceSuite, OperationsOf(failing().kind).get, failing().nthOfKind, kStoreErr);
    const Values before{true, true, true, "old match", true, "old MTS", true, "old dir", 9};
    PluginPreferences prefs;
    Assign(prefs, before);

    EXPECT_EQ(prefs.Read(), kStoreErr);

    const Values expected{
        Before(0) && kStoredValues.neverPrompt,    Before(1) && kStoredValues.makeLayersTemplate,
        Before(2) && kStoredValues.resizeArtboard, Before(3) ? kStoredValues.matchString : "Cut",
        Before(4) && kStoredValues.autoConnect,    Before(5) ? kStoredValues.exportMTS : before.exportMTS,
        Before(6) && kStoredValues.autoUpdate,     Before(7) ? kStoredValues.workingDir : before.workingDir,
        Before(8) ? kStoredValues.quality : 0};
    EXPECT_EQ(ValuesOf(prefs), expected);
    EXPECT_EQ(StoreGets(), static_cast<int>(GetParam()) + 1) << "no key after the failing one is read";
}

// A failing put ends the writing: the keys before it hold the new values, the failing key and every
// key after it keep the values stored before.
TEST_P(PreferencesFailureTest, AFailingWriteStopsTheWritingAndIsReturned)
{
    const Values old{false, false, false, "old match", false, "old MTS", false, "old dir", 1};
    Store(old);
    host().FailCall(kAIPreferenceSuite, OperationsOf(failing().kind).put, failing().nthOfKind, kStoreErr);
    PluginPreferences prefs;
    Assign(prefs, kStoredValues);

    EXPECT_EQ(prefs.Write(), kStoreErr);

    const Values expected{Before(0) ? kStoredValues.neverPrompt : old.neverPrompt,
                          Before(1) ? kStoredValues.makeLayersTemplate : old.makeLayersTemplate,
                          Before(2) ? kStoredValues.resizeArtboard : old.resizeArtboard,
                          Before(3) ? kStoredValues.matchString : old.matchString,
                          Before(4) ? kStoredValues.autoConnect : old.autoConnect,
                          Before(5) ? kStoredValues.exportMTS : old.exportMTS,
                          Before(6) ? kStoredValues.autoUpdate : old.autoUpdate,
                          Before(7) ? kStoredValues.workingDir : old.workingDir,
                          Before(8) ? kStoredValues.quality : old.quality};
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(ValuesOf(prefs), kStoredValues) << "Write changes no member";
}

INSTANTIATE_TEST_SUITE_P(AtEachKey, PreferencesFailureTest, ::testing::Range<std::size_t>(0, 9),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             std::string key = kSettings[param.param].key;
                             return key.substr(0, key.find("IllustratorKestroPreference"));
                         });

// A string setting of any length comes back whole, whichever character its length cuts through
// at the size of a first read.
TEST_F(PreferencesTest, StringsOfAnyLengthComeBackWhole)
{
    const std::string e = "\u00e9";        // two bytes in UTF-8
    const std::string euro = "\u20ac";     // three
    const std::string clef = "\U0001d11e"; // four
    const struct {
        const char* name;
        std::string stored;
    } cases[] = {
        {"254 bytes", std::string(254, 'm')},
        {"255 bytes", std::string(255, 'm')},
        {"256 bytes", std::string(256, 'm')},
        {"511 bytes", std::string(511, 'm')},
        {"512 bytes", std::string(512, 'm')},
        {"a few thousand bytes", std::string(4000, 'd')},
        {"a character across byte 255", std::string(254, 'd') + e + "xyz"},
        {"a character ending at byte 255", std::string(253, 'd') + e + "xyz"},
        {"three bytes across byte 255", std::string(253, 'd') + euro + "xyz"},
        {"four bytes across byte 511", std::string(509, 'd') + clef + "xyz"},
        {"non-ASCII throughout",
         [&] {
             std::string text;
             while (text.size() < 3000) {
                 text += e + euro + clef;
             }
             return text;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PluginPreferences prefs;
        prefs.resizeArtboardMatchString = c.stored;
        prefs.liveLinkExportMTSString = c.stored;
        prefs.liveLinkWorkingDirString = c.stored;
        ASSERT_EQ(prefs.Write(), kNoErr);

        PluginPreferences again;
        ASSERT_EQ(again.Read(), kNoErr);
        EXPECT_EQ(again.GetResizeArtboardMatchString(), c.stored);
        EXPECT_EQ(again.GetLiveLinkExportMTSString(), c.stored);
        EXPECT_EQ(again.GetLiveLinkWorkingDirString(), c.stored);
    }
}

// A long value may take more than one call of the store; a call after the first that fails is the
// read's failure.
TEST_F(PreferencesTest, ALongStringWhoseSecondCallFailsIsAFailedRead)
{
    Store(kStoredValues);
    host().StoreString(kPrefix, kSettings[3].key, std::string(1000, 'm'));
    host().FailCall(kAIPreferenceSuite, OperationsOf(Kind::String).get, 2, kStoreErr);
    PluginPreferences prefs;
    prefs.liveLinkExportMTSString = "old MTS";

    EXPECT_EQ(prefs.Read(), kStoreErr);

    EXPECT_EQ(prefs.GetResizeArtboardMatchString(), "Cut");
    EXPECT_EQ(prefs.GetLiveLinkExportMTSString(), "old MTS");
    EXPECT_FALSE(prefs.liveLinkAutoConnect) << "no key after the failing one is read";
}

} // namespace
