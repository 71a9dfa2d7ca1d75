// Open and Update through the real plug-in library, the simulated host, its CEP bridge and the
// simulated CAD, with real files: the panel's Open has the CAD export its active layer into the
// working directory and the host open that PDF, which the plug-in processes without asking; a save
// of that document places it back into the CAD drawing from its file, by the panel's Update or by
// itself with auto-update on.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LiveLinkHostWorld.h"
#include "ScratchFolder.h"

namespace {

using namespace livelinkhost;
using kestrocad::Operation;

constexpr char kOpenClick[] = "com.adobe.csxs.events.illustratorkestroui.LiveLinkOpenButtonClick";
constexpr char kUpdateClick[] = "com.adobe.csxs.events.illustratorkestroui.LiveLinkUpdateKestroButtonClick";
constexpr char kSettingKey[] = "LiveLinkExportMTSStringIllustratorKestroPreference";
constexpr char kFolderKey[] = "LiveLinkWorkingDirStringIllustratorKestroPreference";
constexpr char kAutoUpdateKey[] = "LiveLinkAutoUpdateKestroIllustratorKestroPreference";
constexpr char kNeverPromptKey[] = "NeverPromptIllustratorKestroPreference";
constexpr char kSetting[] = "Die PDF";

// The Carton drawing with its design on the active layer: a cut line 540 by 720 points from
// (10, 20), which the CAD exports with a margin of 18 points all round.
Model DesignedCarton()
{
    Model model = CartonDrawing();
    model.activeDatabase->masterToolSettings = {{kSetting, 1}};
    auto cut = std::make_shared<kestrocad::Entity>();
    cut->path = {{10, 20}, {550, 20}, {550, 740}, {10, 740}, {10, 20}};
    model.activeDrawing->activeLayer->entities = {cut};
    // A graphic is added only from a file that is there.
    model.graphicFilesMustExist = true;
    return model;
}

class LiveLinkOpenUpdateInHost : public LiveLinkHostWorld {
protected:
    void SetUp() override
    {
        LiveLinkHostWorld::SetUp();
        cad.With([](Model& model) { model = DesignedCarton(); });
    }

    // The host started with the working directory and the Master Tool Setting, asking before it
    // processes a Kestro PDF, the panel open and the link connected.
    void StartConnected(const std::string& locale = "en_GB", bool autoUpdate = false)
    {
        StartHost(locale, false, false, [&](sim::Host& started) {
            started.StoreString(kPrefix, kSettingKey, kSetting);
            started.StoreString(kPrefix, kFolderKey, WindowsFolder());
            started.StoreBoolean(kPrefix, kAutoUpdateKey, autoUpdate ? 1 : 0);
            started.StoreBoolean(kPrefix, kNeverPromptKey, 0);
        });
        ASSERT_EQ(host->SelectMenuItem(kLiveLinkItem), kNoErr);
        ASSERT_EQ(bridge.Send(kConnectClick, kPanelId, nullptr), 1);
        ASSERT_EQ(Value(LastUpdate(), "status"), "1");
    }

    // The working directory as the user types it on Windows.
    std::string WindowsFolder() const
    {
        std::string text = folder.path().string();
        std::replace(text.begin(), text.end(), '/', '\\');
        return text;
    }

    int Questions() const
    {
        int asked = 0;
        for (const sim::UserRecord& record : host->UserLog()) {
            asked += record.kind == sim::UserRecord::Kind::Question ? 1 : 0;
        }
        return asked;
    }

    // Waits until the CAD has seen the closing call of an update sequence after the log's position.
    bool UpdateSequenceEndsAfter(std::size_t from)
    {
        return cad.WaitForCall(Operation::CadApplication_raw_EndUpdate, from, kDeadline).has_value();
    }

    kestro::ScratchFolder folder{"livelink-open-update"};
};

TEST_F(LiveLinkOpenUpdateInHost, OpenExportsTheActiveLayerAndTheHostOpensItWithoutAQuestion)
{
    struct Case {
        const char* locale;
        const char* file;
        const char* graphicsLayer;
    };
    for (const Case& c : {Case{"en_GB", "Carton 12 - Main - Inside.pdf", "Graphics"},
                          Case{"de_DE", "Carton 12 - Main - Innen.pdf", "Grafiken"}}) {
        SCOPED_TRACE(c.locale);
        StartConnected(c.locale);

        ASSERT_EQ(bridge.Send(kOpenClick, kPanelId, nullptr), 1);

        EXPECT_EQ(Alerts(), std::vector<std::string>{});
        EXPECT_EQ(Questions(), 0) << "never-prompt was on while the host opened the file";
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / c.file)) << "named in the host's language";
        ASSERT_EQ(host->OpenDocuments().size(), 1u);
        const sim::DocumentState opened = host->Document(host->CurrentDocument());
        EXPECT_EQ(opened.artboards.at(0).right - opened.artboards.at(0).left, 576)
            << "the design and margins";
        EXPECT_EQ(opened.currentLayer, c.graphicsLayer) << "processed as a Kestro PDF";
        EXPECT_EQ(Value(LastUpdate(), "status"), "2") << "the panel shows the exported layer as open";

        // The layer is open already now.
        ASSERT_EQ(bridge.Send(kOpenClick, kPanelId, nullptr), 1);
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(host->OpenDocuments().size(), 1u);
        EXPECT_EQ(cad.With([](Model& model) { return model.exports.size(); }), 1u);

        ShutDownAndExpectEverythingGivenBack();
        EXPECT_EQ(host->StoredBoolean(kPrefix, kNeverPromptKey), 0) << "the user's choice is back";
        host.reset();
        cad.With([](Model& model) { model = DesignedCarton(); });
        std::filesystem::remove(folder / c.file);
    }
}

TEST_F(LiveLinkOpenUpdateInHost, ASaveOfTheOpenedDocumentPlacesItBackFromItsFile)
{
    StartConnected("en_GB", true);
    ASSERT_EQ(bridge.Send(kOpenClick, kPanelId, nullptr), 1);
    ASSERT_EQ(Alerts(), std::vector<std::string>{});
    const AIDocumentHandle document = host->CurrentDocument();
    const std::filesystem::path file = folder / "Carton 12 - Main - Inside.pdf";

    // The user saves; auto-update is on and the link shows this document.
    std::filesystem::remove(file);
    std::size_t logged = cad.CallLogSize();
    ASSERT_EQ(host->SaveDocument(document), kNoErr);
    ASSERT_TRUE(UpdateSequenceEndsAfter(logged));

    EXPECT_EQ(Alerts(), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << "the host wrote the document back";
    cad.With([&](Model& model) {
        ASSERT_EQ(model.activeDrawing->graphics.size(), 1u);
        EXPECT_EQ(model.activeDrawing->graphics[0]->filePath, file.string());
        const auto& calls = model.activeDrawing->activeLayer->placeCalls;
        ASSERT_EQ(calls.size(), 1u);
        // The page goes back where the CAD exported it from: the design's corner less the margin.
        EXPECT_EQ((std::vector<double>{calls[0].x, calls[0].y, calls[0].width, calls[0].height}),
                  (std::vector<double>{-8, 2, 576, 756}));
        EXPECT_TRUE(calls[0].inUpdate);
    });

    // The panel's Update saves the document with auto-update held off, then updates once; nothing
    // moved, so nothing is placed.
    logged = cad.CallLogSize();
    ASSERT_EQ(bridge.Send(kUpdateClick, kPanelId, nullptr), 1);
    ASSERT_TRUE(UpdateSequenceEndsAfter(logged));
    EXPECT_EQ(host->Document(document).saves, 2);
    EXPECT_EQ(Alerts(), std::vector<std::string>{});
    cad.With([](Model& model) {
        EXPECT_EQ(model.updatesBegun, 2) << "one update for the button, none for its save";
        EXPECT_EQ(model.activeDrawing->graphics.size(), 1u);
        EXPECT_EQ(model.activeDrawing->activeLayer->placeCalls.size(), 1u);
    });
    EXPECT_EQ(Value(LastUpdate(), "autoUpdate"), "true");

    // The user works on another layer: the link waits, and a save updates nothing.
    cad.With([](Model& model) { model.activeDrawing->activeLayer = model.activeDrawing->layers[1]; });
    ASSERT_EQ(Value(UpdateWithStatus("Waiting - PDF does not match active layer."), "status"), "1");
    ASSERT_EQ(host->SaveDocument(document), kNoErr);
    // The worker serves a posted placement before its next idle poll.
    ASSERT_NE(NextUpdate(), "(no refresh)");
    EXPECT_EQ(cad.With([](Model& model) { return model.updatesBegun; }), 2);
    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(LiveLinkOpenUpdateInHost, EachHostCallOfThePanelsUpdateFailedInTurn)
{
    StartConnected("en_GB", true);
    ASSERT_EQ(bridge.Send(kOpenClick, kPanelId, nullptr), 1);
    ASSERT_EQ(Alerts(), std::vector<std::string>{});
    const AIDocumentHandle document = host->CurrentDocument();
    // A document change makes the Live Link take the current record again, which it does only once
    // the update sequence asked for has run.
    const auto settle = [&] { ASSERT_EQ(host->ActivateDocument(document), kNoErr); };
    host->LogCalls();
    const std::size_t mark = host->CallLog().size();
    ASSERT_EQ(bridge.Send(kUpdateClick, kPanelId, nullptr), 1);
    const std::vector<sim::HostCall> log = host->CallLog();
    settle();
    ASSERT_EQ(Alerts(), std::vector<std::string>{});

    constexpr ASErr kRefused = MakeFourCharCode("SWEP");
    const std::string sdkError = "Error in Illustrator SDK. - " + std::to_string(kRefused);
    const std::string noDocument = "The current document is not an Kestro PDF.";
    const auto is = [](const sim::HostCall& call, const char* suite, int position) {
        return call.suite == suite && call.position == position;
    };
    std::map<std::pair<std::string, int>, int> seen;
    for (std::size_t index = mark; index < log.size(); ++index) {
        const sim::HostCall& call = log[index];
        const int nth = ++seen[{call.suite, call.position}];
        if (!call.failable || call.release) {
            continue;
        }
        SCOPED_TRACE(call.suite + " " + std::to_string(call.position) + " #" + std::to_string(nth));
        const bool commandsContext =
            is(call, kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext)) && nth == 1;
        const bool noCurrent =
            commandsContext || is(call, kAIDocumentSuite, PositionOf(&AIDocumentSuite::GetDocument));
        const bool save = is(call, kAIDocumentListSuite, PositionOf(&AIDocumentListSuite::Save));
        const bool measuring =
            call.suite == kAIArtboardSuite ||
            is(call, kAIDocumentSuite, PositionOf(&AIDocumentSuite::GetDocumentFilePath)) ||
            is(call, kAIFilePathSuite, PositionOf(&AIFilePathSuite::GetFullPath)) ||
            is(call, kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::GetAs));
        const std::size_t alerts = Alerts().size();
        const int saves = host->Document(document).saves;
        const int begun = cad.CallCount(Operation::CadApplication_raw_BeginUpdate);
        host->FailCall(call.suite, call.position, nth, kRefused);

        ASSERT_EQ(bridge.Send(kUpdateClick, kPanelId, nullptr), 1) << "nothing passes into the bridge";
        settle();

        const std::vector<std::string> all = Alerts();
        const std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(alerts), all.end());
        if (noCurrent) {
            EXPECT_EQ(shown, std::vector<std::string>{noDocument});
        } else if (measuring) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].rfind("Error in Illustrator SDK. - ", 0), 0u) << shown[0];
            EXPECT_TRUE(is(call, kAIArtboardSuite, PositionOf(&AIArtboardSuite::Init)) ||
                        shown[0] == sdkError);
        } else {
            EXPECT_EQ(shown, std::vector<std::string>{}) << "a cut layer left out, or a context done without";
        }
        EXPECT_EQ(host->Document(document).saves - saves, noCurrent || save ? 0 : 1);
        EXPECT_EQ(cad.CallCount(Operation::CadApplication_raw_BeginUpdate) - begun,
                  noCurrent || save || measuring ? 0 : 1);
        EXPECT_EQ(host->Live(sim::HostObject::AppContext), 0);
        EXPECT_EQ(Value(LastUpdate(), "autoUpdate"), "true") << "auto-update is back on";
    }
    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(LiveLinkOpenUpdateInHost, TheButtonsWithoutALinkOrADocumentShowWhatIsMissing)
{
    StartHost();
    ASSERT_EQ(host->SelectMenuItem(kLiveLinkItem), kNoErr);
    ASSERT_EQ(bridge.Send(kOpenClick, kPanelId, nullptr), 1);
    ASSERT_EQ(bridge.Send(kUpdateClick, kPanelId, nullptr), 1);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{
                            "There is no active Live Link connection. Please reconnect and try again.",
                            "The current document is not an Kestro PDF.",
                        }))
        << "Open without a link, then Update without a document";
    EXPECT_EQ(host->Live(sim::HostObject::AppContext), 0);

    // Open without its application context does nothing at all.
    ASSERT_EQ(bridge.Send(kConnectClick, kPanelId, nullptr), 1);
    host->FailCall(kAIContextSuite, PositionOf(&AIContextSuite::PushAppContext), 1, MakeFourCharCode("SWEP"));
    ASSERT_EQ(bridge.Send(kOpenClick, kPanelId, nullptr), 1);
    EXPECT_EQ(Alerts().size(), 2u);
    EXPECT_EQ(cad.With([](Model& model) { return model.exports.size(); }), 0u);
    EXPECT_TRUE(host->OpenDocuments().empty());
    ShutDownAndExpectEverythingGivenBack();
}

} // namespace
