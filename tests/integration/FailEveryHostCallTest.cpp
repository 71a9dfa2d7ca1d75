// Every host call failing in turn, in start-up, opening and processing a Kestro PDF, the menu items,
// the panels' events and shut-down. A clean run of each scenario logs the calls of its act; then,
// for every call that can fail, a fresh host runs the scenario with that call failed, either once or
// together with every later call but the releases. Nothing may crash or throw out of the plug-in;
// the act answers the host's code, or 0 where the plug-in is to carry on without the call; and once
// the plug-in has shut down, the host holds nothing of it but what a refused release kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "AIShellSuites.h"
#include "IllustratorHost/Host.h"
#include "KestroDocuments.h"
#include "PlugPlugSim/Bridge.h"
#include "SuitePositions.h"
#include "WindowsStandIn/LibraryAccounting.h"

namespace {

constexpr ASErr kRefused = MakeFourCharCode("SWEP");
constexpr char kPreferencesId[] = "com.brundsoftware.illustratorkestroui.preferences";
constexpr char kStructuralDesignId[] = "com.brundsoftware.illustratorkestroui.structuraldesign";

using CallLog = std::vector<sim::HostCall>;

bool Is(const sim::HostCall& call, const char* suite, int position)
{
    return call.suite == suite && call.position == position;
}

// Where the next call of an operation at or after `from` stands; log.size() when there is none.
std::size_t Next(const CallLog& log, std::size_t from, const char* suite, int position)
{
    const auto found =
        std::find_if(log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end(),
                     [&](const sim::HostCall& call) { return Is(call, suite, position); });
    return static_cast<std::size_t>(found - log.begin());
}

// The nth call (from 1) of an operation; log.size() when there is none.
std::size_t Nth(const CallLog& log, const char* suite, int position, int nth)
{
    std::size_t at = Next(log, 0, suite, position);
    while (--nth > 0 && at < log.size()) {
        at = Next(log, at + 1, suite, position);
    }
    return at;
}

// The last call of a suite's operations; log.size() when there is none.
std::size_t Last(const CallLog& log, const char* suite)
{
    for (std::size_t at = log.size(); at-- > 0;) {
        if (log[at].suite == suite) {
            return at;
        }
    }
    return log.size();
}

// One fresh host with the plug-in loaded and the host's CEP bridge in its application folder.
struct Session {
    static sim::HostOptions Options()
    {
        sim::HostOptions options;
        options.applicationFolder = KESTRO_APPLICATION_FOLDER;
        return options;
    }

    Session()
    {
        std::string why;
        EXPECT_TRUE(host.Load(KESTRO_PLUGIN_PATH, &why)) << why;
        host.StoreBoolean("IllustratorKestroPlugin", "NeverPromptIllustratorKestroPreference", 1);
        host.LogCalls();
    }

    int handlesBefore = winsim::LiveLibraryHandles();
    plugplugsim::Bridge bridge{KESTRO_APPLICATION_FOLDER}; // outlives the host
    sim::Host host{Options()};
};

// What the act answers when one call failed.
enum class Answer { HostsCode, Zero };

struct Scenario {
    const char* name;
    void (*arrange)(Session&); // before the act, without faults
    ASErr (*act)(Session&);
    Answer (*onFailure)(const CallLog& act, std::size_t failed);
};

// A notification whose application context cannot be pushed runs without one, and a release the
// host refuses leaves its object with the host: neither changes the answer.
bool CarriesOn(const sim::HostCall& call)
{
    return call.release || Is(call, kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext));
}

void Nothing(Session&) {}

void Started(Session& session)
{
    ASSERT_EQ(session.host.Startup(), kNoErr);
}

void StartedWithPanelsAndADesign(Session& session)
{
    Started(session);
    ASSERT_EQ(session.host.Notify(kAICSXSPlugPlugSetupCompleteNotifier), kNoErr);
    ASSERT_EQ(session.host.SelectMenuItem("IllustratorKestroStructuralDesignObject"), kNoErr);
    ASSERT_NE(session.host.OpenDocument(kestro::KestroPdf()), nullptr);
}

ASErr StartUp(Session& session)
{
    return session.host.Startup();
}

// Fails with the host's code, except where start-up is to go on: the lock, whose answer is not
// looked at; the user-interface language (British English then); a menu group's name (an empty
// one then); and everything after the settings are read, since the panel controllers come into
// being with or without the host's bridge and the application-started notification answers what
// its handler answers.
Answer StartUpOnFailure(const CallLog& act, std::size_t failed)
{
    const sim::HostCall& call = act[failed];
    const bool goesOn = CarriesOn(call) ||
                        Is(call, kSPAccessSuite, PositionOf(&SPAccessSuite::AcquirePlugin)) ||
                        call.suite == kAIStringFormatUtilsSuite ||
                        Is(call, kAIMenuSuite, PositionOf(&AIMenuSuite::GetMenuGroupName)) ||
                        failed > Last(act, kAIPreferenceSuite);
    return goesOn ? Answer::Zero : Answer::HostsCode;
}

ASErr OpenKestroPdf(Session& session)
{
    ASErr notified = kNoErr;
    session.host.OpenDocument(kestro::KestroPdf(), &notified);
    return notified;
}

// Answers the host's code, except for the split, which the rest does not wait on (but its
// dictionary texts that cannot be made raise the host's code); the reads of the design record,
// which then keeps what it has; and the Structural Design panel's refreshes, which show what they
// can. The packet is read to recognise the document, then for its page count, then for the record.
Answer OpenOnFailure(const CallLog& act, std::size_t failed)
{
    const int packet = PositionOf(&AIDocumentSuite::GetDocumentXAP);
    const std::size_t splitFrom = Nth(act, kAIDocumentSuite, packet, 1) + 1;
    const std::size_t splitTo = Nth(act, kAIDocumentSuite, packet, 2);
    const std::size_t recordFrom = Nth(act, kAIDocumentSuite, packet, 3);
    const int makeString = PositionOf(&AIUnicodeStringSuite::Initialize);
    const std::size_t graphicsLayerFrom = Next(act, recordFrom, kAIUnicodeStringSuite, makeString);
    const std::size_t changedPanelFrom =
        Last(act, kAIDocumentSuite) + 1; // after the changed notification's current document
    const sim::HostCall& call = act[failed];
    const bool inSplit =
        failed >= splitFrom && failed < splitTo && !Is(call, kAIUnicodeStringSuite, makeString);
    const bool inRecord = failed >= recordFrom && failed < graphicsLayerFrom;
    return CarriesOn(call) || inSplit || inRecord || failed >= changedPanelFrom ? Answer::Zero
                                                                                : Answer::HostsCode;
}

ASErr SelectEveryMenuItem(Session& session)
{
    ASErr first = kNoErr;
    for (const char* item : {"IllustratorKestroPreferencesObject", "IllustratorKestroStructuralDesignObject",
                             "IllustratorKestroLiveLinkObject", "IllustratorKestroAboutObject",
                             "IllustratorKestroStructuralDesignObject"}) {
        const ASErr answer = session.host.SelectMenuItem(item);
        first = first != kNoErr ? first : answer;
    }
    return first;
}

// A menu item answers the host's code; the About box without the user suite shows nothing.
Answer MenuItemsOnFailure(const CallLog& act, std::size_t failed)
{
    const sim::HostCall& call = act[failed];
    const bool goesOn =
        CarriesOn(call) || Is(call, sim::kBasicSuiteName, PositionOf(&SPBasicSuite::AcquireSuite));
    return goesOn ? Answer::Zero : Answer::HostsCode;
}

ASErr SendEveryPanelEvent(Session& session)
{
    plugplugsim::Bridge& bridge = session.bridge;
    session.host.AnswerDirectoryDialogs({std::filesystem::path("/srv/elsewhere")});
    bridge.Send("com.adobe.csxs.events.illustratorkestroui.PreferencesReady", kPreferencesId, "");
    bridge.Send("com.adobe.csxs.events.illustratorkestroui.WorkingDirChooseClick", kPreferencesId, "");
    bridge.Send("com.adobe.csxs.events.illustratorkestroui.PreferencesOkClick", kPreferencesId,
                "<payload><neverPrompt>false</neverPrompt><makeLayersTemplate>true</makeLayersTemplate>"
                "<workingDirText>/srv/elsewhere</workingDirText></payload>");
    bridge.Send("com.adobe.csxs.events.illustratorkestroui.StructuralDesignReady", kStructuralDesignId,
                "true");
    bridge.SendWindowVisibility(kStructuralDesignId, "false");
    bridge.SendWindowVisibility(kStructuralDesignId, "true");
    return kNoErr; // a listener answers nothing
}

Answer EventsOnFailure(const CallLog&, std::size_t)
{
    return Answer::Zero;
}

// With a processed document still open, whose record the plug-in deletes.
ASErr ShutDown(Session& session)
{
    return session.host.Shutdown();
}

// The end of every session: the documents close and the host shuts down, which after a shut-down
// reaches no plug-in.
void Finish(Session& session)
{
    for (AIDocumentHandle document : session.host.OpenDocuments()) {
        session.host.CloseDocument(document);
    }
    session.host.Shutdown();
}

// A settings write that fails is the shut-down's answer; the application-shutdown notification
// and the release of the suites answer 0.
Answer ShutDownOnFailure(const CallLog& act, std::size_t failed)
{
    return CarriesOn(act[failed]) ? Answer::Zero : Answer::HostsCode;
}

// What the host keeps of a release it refused: the object, or for a suite, that one and every suite
// the release walk then leaves.
std::string KeptBy(const CallLog& act, std::size_t refused)
{
    const sim::HostCall& call = act[refused];
    struct Kept {
        const char* suite;
        int position;
        const char* kind;
    };
    static const Kept kinds[] = {
        {kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Destroy), "UnicodeString"},
        {kAIFilePathSuite, PositionOf(&AIFilePathSuite::DisposeFilePath), "FilePath"},
        {kAIArtboardSuite, PositionOf(&AIArtboardSuite::Dispose), "ArtboardProperties"},
        {kAIArtboardSuite, PositionOf(&AIArtboardSuite::ReleaseArtboardList), "ArtboardList"},
        {kAIArtSetSuite, PositionOf(&AIArtSetSuite::DisposeArtSet), "ArtSet"},
        {kSPBlocksSuite, PositionOf(&SPBlocksSuite::FreeBlock), "Block"},
        {kAIContextSuite, PositionOf(&AIContextSuite::PopAppContext), "AppContext"},
    };
    for (const Kept& kept : kinds) {
        if (Is(call, kept.suite, kept.position)) {
            return std::string(kept.kind) + ": 1\n";
        }
    }
    const int release = PositionOf(&SPBasicSuite::ReleaseSuite);
    if (Is(call, sim::kBasicSuiteName, release)) {
        const auto left = std::count_if(
            act.begin() + static_cast<std::ptrdiff_t>(refused), act.end(),
            [&](const sim::HostCall& later) { return Is(later, sim::kBasicSuiteName, release); });
        return "Suite: " + std::to_string(left) + "\n";
    }
    ADD_FAILURE() << "a release this sweep does not know: " << call.suite << ' ' << call.position;
    return {};
}

struct Sweep {
    Scenario scenario;
    bool persistent; // every call from the failed one on fails too, releases spared
};

void PrintTo(const Sweep& sweep, std::ostream* out)
{
    *out << sweep.scenario.name << (sweep.persistent ? " from then on" : " once");
}

class FailEveryHostCall : public testing::TestWithParam<Sweep> {};

TEST_P(FailEveryHostCall, InTurnWithoutACrashWithTheHostsCodeAndNothingLeftBehind)
{
    const Scenario& scenario = GetParam().scenario;
    const bool persistent = GetParam().persistent;
    CallLog act;
    {
        Session clean;
        scenario.arrange(clean);
        const std::size_t from = clean.host.CallLog().size();
        ASSERT_EQ(scenario.act(clean), kNoErr) << "the clean run";
        const CallLog all = clean.host.CallLog();
        act.assign(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
        Finish(clean);
        ASSERT_EQ(clean.host.Outstanding(), "") << "the clean run";
    }
    ASSERT_FALSE(act.empty());
    const std::size_t lock = Nth(act, kSPAccessSuite, PositionOf(&SPAccessSuite::AcquirePlugin), 1);

    for (std::size_t failed = 0; failed < act.size(); ++failed) {
        if (!act[failed].failable) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "call " << failed + 1 << " of " << act.size() << ": "
                                        << act[failed].suite << ' ' << act[failed].position);
        Session session;
        scenario.arrange(session);
        const std::size_t from = session.host.CallLog().size();
        const int nth = static_cast<int>(failed) + 1;
        if (persistent) {
            session.host.FailCallsFromNth(nth, kRefused, true);
        } else {
            session.host.FailNthCall(nth, kRefused);
        }
        ASErr answer = kNoErr;
        EXPECT_NO_THROW(answer = scenario.act(session));
        const CallLog run = session.host.CallLog();
        ASSERT_GT(run.size(), from + failed);
        ASSERT_TRUE(Is(run[from + failed], act[failed].suite.c_str(), act[failed].position))
            << "the faulted run made other calls before the failed one";
        EXPECT_NO_THROW(Finish(session));

        const Answer expected = scenario.onFailure(act, failed);
        if (expected == Answer::HostsCode || !persistent) {
            EXPECT_EQ(answer, expected == Answer::HostsCode ? kRefused : kNoErr);
        } else {
            EXPECT_TRUE(answer == kNoErr || answer == kRefused) << answer;
        }
        const bool refusedRelease = act[failed].release && !persistent;
        EXPECT_EQ(session.host.Outstanding(), refusedRelease ? KeptBy(act, failed) : "");
        // A plug-in that started keeps its lock for the process; a failed start-up gives it back.
        const bool locked = answer == kNoErr && (persistent ? failed > lock : failed != lock);
        EXPECT_EQ(session.host.HeldAccessRefs(), scenario.act != StartUp || locked ? 1 : 0);
        EXPECT_EQ(winsim::LiveLibraryHandles(), session.handlesBefore);
        EXPECT_EQ(session.bridge.ListenerCount(), 0);
    }
}

const Scenario kScenarios[] = {
    {"startUp", Nothing, StartUp, StartUpOnFailure},
    {"openAKestroPdf", Started, OpenKestroPdf, OpenOnFailure},
    {"menuItems", StartedWithPanelsAndADesign, SelectEveryMenuItem, MenuItemsOnFailure},
    {"panelEvents", StartedWithPanelsAndADesign, SendEveryPanelEvent, EventsOnFailure},
    {"shutDown", StartedWithPanelsAndADesign, ShutDown, ShutDownOnFailure},
};

std::vector<Sweep> Sweeps()
{
    std::vector<Sweep> sweeps;
    for (const Scenario& scenario : kScenarios) {
        sweeps.push_back({scenario, false});
        sweeps.push_back({scenario, true});
    }
    return sweeps;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FailEveryHostCall, testing::ValuesIn(Sweeps()),
                         [](const testing::TestParamInfo<Sweep>& param) {
                             return std::string(param.param.scenario.name) +
                                    (param.param.persistent ? "FromThenOn" : "Once");
                         });

} // namespace
