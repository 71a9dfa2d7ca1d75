// The Live Link through the real plug-in library, the simulated host, its CEP bridge and the
// simulated Kestro CAD: connecting from the panel, the panel refreshed by the worker as the CAD
// changes, documents switched and closed while connected, auto-connect at start-up in a language
// with non-ASCII letters, and shut-down, unload and reload while the worker runs. Every scenario
// ends with nothing of the plug-in's left in the host, the bridge or the CAD, no COM initialisation
// outstanding on any thread, and no CAD call made from the host's main thread.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibraryAddressRanges.h"
#include "LiveLinkHostWorld.h"

namespace {

using namespace livelinkhost;

constexpr char kOpenClick[] = "com.adobe.csxs.events.illustratorkestroui.LiveLinkOpenButtonClick";
constexpr char kUpdateKestroClick[] =
    "com.adobe.csxs.events.illustratorkestroui.LiveLinkUpdateKestroButtonClick";

class LiveLinkInHost : public LiveLinkHostWorld {};

TEST_F(LiveLinkInHost, ThePanelConnectsAndTheWorkerKeepsItUpToDateWithTheCad)
{
    StartHost();
    EXPECT_EQ(Value(LastUpdate(), "statusText"), "Disconnected") << "the first state, sent at start-up";
    OpenPanelAndDesign();
    EXPECT_TRUE(bridge.IsExtensionOpen(kPanelId));
    EXPECT_TRUE(Checked(kLiveLinkItem));
    EXPECT_EQ(bridge.Send(kReady, kPanelId, "true"), 1);
    EXPECT_EQ(Value(LastUpdate(), "connectLabel"), "Connect");

    EXPECT_EQ(bridge.Send(kConnectClick, kPanelId, nullptr), 1);
    EXPECT_EQ(Value(LastUpdate(), "statusText"), "Waiting") << "until the first idle poll";
    EXPECT_EQ(Value(LastUpdate(), "connectLabel"), "Disconnect");
    EXPECT_TRUE(Alerts().empty());

    std::string update = NextUpdate();
    EXPECT_EQ(Value(update, "statusText"), "Connected");
    EXPECT_EQ(Value(update, "status"), "2");
    EXPECT_EQ(Value(update, "activeLayerText"), "Carton 12 - Main - Inside");
    EXPECT_EQ(Value(update, "activeLayerIsOneUp"), "true");

    // The user works on another layer in the CAD, then looks at the drawing from outside.
    cad.With([](Model& model) { model.activeDrawing->activeLayer = model.activeDrawing->layers[1]; });
    update = UpdateWithStatus("Waiting - PDF does not match active layer.");
    EXPECT_EQ(Value(update, "statusText"), "Waiting - PDF does not match active layer.");
    EXPECT_EQ(Value(update, "activeLayerText"), "Carton 12 - Lid - Inside");
    cad.With([](Model& model) {
        model.activeDrawing->activeLayer = model.activeDrawing->layers[0];
        model.activeDrawing->viewFace = 0;
    });
    update = UpdateWithStatus("Waiting - PDF does not match visible face.");
    EXPECT_EQ(Value(update, "statusText"), "Waiting - PDF does not match visible face.");
    EXPECT_EQ(Value(update, "activeLayerText"), "Carton 12 - Main - Outside");

    EXPECT_EQ(bridge.Send(kConnectClick, kPanelId, nullptr), 1);
    EXPECT_EQ(Value(LastUpdate(), "statusText"), "Disconnected");
    EXPECT_TRUE(Alerts().empty()) << "a disconnect shows nothing";
    ExpectTheCadHeldNothing();

    EXPECT_EQ(host->SelectMenuItem(kLiveLinkItem), kNoErr);
    EXPECT_FALSE(bridge.IsExtensionOpen(kPanelId));
    EXPECT_FALSE(Checked(kLiveLinkItem));
    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(LiveLinkInHost, DocumentsSwitchedAndClosedWhileConnectedMoveTheLinkWithThem)
{
    StartHost();
    OpenPanelAndDesign();
    ASSERT_EQ(bridge.Send(kConnectClick, kPanelId, nullptr), 1);
    ASSERT_EQ(Value(UpdateWithStatus("Connected"), "statusText"), "Connected");

    // Another document becomes current: the link waits at once, and the next poll says why.
    const AIDocumentHandle plain = host->OpenDocument(PlainPdf());
    EXPECT_EQ(Value(LastUpdate(), "statusText"), "Waiting");
    EXPECT_EQ(Value(UpdateWithStatus("Waiting - No active Kestro PDF."), "statusText"),
              "Waiting - No active Kestro PDF.");

    ASSERT_EQ(host->ActivateDocument(design), kNoErr);
    EXPECT_EQ(Value(UpdateWithStatus("Connected"), "statusText"), "Connected");

    // Another Kestro PDF, of the lid, is open while the design's is closed: its record goes, and
    // the link follows whichever document is current.
    host->AnswerQuestions({1});
    const AIDocumentHandle lid = host->OpenDocument(LidPdf());
    ASSERT_NE(lid, nullptr);
    ASSERT_EQ(host->ActivateDocument(design), kNoErr);
    ASSERT_EQ(host->CloseDocument(design), kNoErr);
    ASSERT_EQ(host->ActivateDocument(lid), kNoErr);
    EXPECT_EQ(Value(LastUpdate(), "statusText"), "Waiting - PDF does not match active layer.");
    cad.With([](Model& model) { model.activeDrawing->activeLayer = model.activeDrawing->layers[1]; });
    EXPECT_EQ(Value(UpdateWithStatus("Connected"), "statusText"), "Connected");
    ASSERT_EQ(host->CloseDocument(lid), kNoErr);
    ASSERT_EQ(host->CloseDocument(plain), kNoErr);
    EXPECT_EQ(Value(UpdateWithStatus("Waiting - No active Kestro PDF."), "statusText"),
              "Waiting - No active Kestro PDF.");
    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(LiveLinkInHost, ShutDownWhileTheWorkerRunsStopsItBeforeTheRecordsGo)
{
    StartHost();
    OpenPanelAndDesign();
    host->AnswerQuestions({1});
    ASSERT_NE(host->OpenDocument(LidPdf()), nullptr);
    ASSERT_EQ(bridge.Send(kConnectClick, kPanelId, nullptr), 1);
    ASSERT_NE(NextUpdate(), "(no refresh)") << "the worker runs";

    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(LiveLinkInHost, AutoConnectAtStartUpShowsItsFailureInTheHostsLanguage)
{
    cad.Vanish();
    StartHost("ru_RU", true);

    EXPECT_EQ(Alerts(), std::vector<std::string>{"Не удалось установить Live Link с Kestro. Убедитесь, что "
                                                 "библиотеки COM зарегистрированы, и повторите попытку."});
    const std::string first = LastUpdate();
    EXPECT_EQ(Value(first, "statusText"), "Отключено");
    EXPECT_EQ(Value(first, "connectLabel"), "Подключить");
    EXPECT_EQ(Value(first, "graphicQualityVeryHighLabel"), "Очень высокое");
    EXPECT_EQ(Value(first, "connectingLabelString"), "Подключение…");
    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(LiveLinkInHost, ThePanelShowsEachStateAndWaitReasonInTheHostsLanguage)
{
    StartHost("ru_RU");
    OpenPanelAndDesign();
    host->AnswerQuestions({1});
    const AIDocumentHandle lid = host->OpenDocument(LidPdf());
    ASSERT_EQ(host->ActivateDocument(design), kNoErr);
    ASSERT_EQ(bridge.Send(kConnectClick, kPanelId, nullptr), 1);
    EXPECT_EQ(Value(LastUpdate(), "statusText"), "Ожидание");
    EXPECT_EQ(Value(LastUpdate(), "connectLabel"), "Отключить");
    EXPECT_EQ(Value(LastUpdate(), "status"), "1");
    EXPECT_EQ(Value(UpdateWithStatus("Подключено"), "status"), "2");
    // A new current record is polled for at once, but the state follows at the next idle poll: the
    // link waits first, so each reason below shows as soon as the record is polled for.
    cad.With([](Model& model) { model.activeDrawing->activeLayer = model.activeDrawing->layers[1]; });
    ASSERT_EQ(Value(UpdateWithStatus("Ожидание - PDF не соответствует активному слою."), "status"), "1");

    struct Case {
        const char* name;
        void (*arrange)(Model&);
        std::string statusText;
    };
    const std::vector<Case> cases = {
        {"another layer", [](Model& m) { m.activeDrawing->activeLayer = m.activeDrawing->layers[1]; },
         "Ожидание - PDF не соответствует активному слою."},
        {"the other face", [](Model& m) { m.activeDrawing->viewFace = 0; },
         "Ожидание - PDF не соответствует видимой стороне."},
        {"no active layer", [](Model& m) { m.activeDrawing->activeLayer = nullptr; },
         "Ожидание - Нет активного слоя в Kestro."},
        {"no active drawing", [](Model& m) { m.activeDrawing = nullptr; },
         "Ожидание - Нет активного чертежа в Kestro."},
        {"no active database", [](Model& m) { m.activeDatabase = nullptr; },
         "Ожидание - Нет активной базы данных в Kestro."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad.With([&](Model& model) {
            model = CartonDrawing();
            c.arrange(model);
        });
        // The design's record, current again, is polled for at once, and the panel shows why.
        ASSERT_EQ(host->ActivateDocument(lid), kNoErr);
        ASSERT_EQ(host->ActivateDocument(design), kNoErr);
        EXPECT_EQ(Value(LastUpdate(), "statusText"), c.statusText);
    }
    cad.With([](Model& model) { model = CartonDrawing(); });
    const AIDocumentHandle plain = host->OpenDocument(PlainPdf());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Value(UpdateWithStatus("Ожидание - Нет активного PDF-файла Kestro."), "statusText"),
              "Ожидание - Нет активного PDF-файла Kestro.");
    EXPECT_EQ(Value(LastUpdate(), "activeLayerText"), "Carton 12 - Main - Внутренняя");
    ShutDownAndExpectEverythingGivenBack();
}

TEST_F(LiveLinkInHost, AnUnloadStopsTheWorkerAndTheReloadBringsTheLinkBack)
{
    struct Case {
        const char* name;
        bool codeMoves;
    };
    const Case cases[] = {{"the code stays locked in memory", false},
                          {"the code is unmapped and moves", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bridge.ForgetDispatched();
        StartHost("en_GB", false, c.codeMoves);
        OpenPanelAndDesign();
        ASSERT_EQ(bridge.Send(kConnectClick, kPanelId, nullptr), 1);
        ASSERT_EQ(Value(UpdateWithStatus("Connected"), "statusText"), "Connected");
        const std::size_t callsBefore = cad.CallLogSize();

        std::optional<kestro::LibraryAddressRanges> oldCode;
        if (c.codeMoves) {
            oldCode.emplace(KESTRO_PLUGIN_PATH);
        }
        ASSERT_EQ(host->Unload(), kNoErr);
        ExpectTheCadHeldNothing();
        if (c.codeMoves) {
            ASSERT_FALSE(kestro::IsLibraryLoaded(KESTRO_PLUGIN_PATH));
            ASSERT_TRUE(oldCode->Occupy()) << "the old code's place stays occupied";
        } else {
            // The locked code's panel still answers its buttons with the link's state, and with
            // nothing else: the plug-in has no suites to run a command with.
            const std::size_t states = bridge.Dispatched(kUpdate).size();
            ASSERT_EQ(bridge.Send(kOpenClick, kPanelId, nullptr), 1);
            ASSERT_EQ(bridge.Send(kUpdateKestroClick, kPanelId, nullptr), 1);
            ASSERT_EQ(bridge.Dispatched(kUpdate).size(), states + 2);
            EXPECT_EQ(Value(LastUpdate(), "statusText"), "Disconnected");
            EXPECT_EQ(cad.CallLogSize(), callsBefore);
        }

        ASSERT_EQ(host->Reload(), kNoErr);
        EXPECT_EQ(Value(LastUpdate(), "statusText"), "Waiting") << "connected again, the records gone";
        EXPECT_GT(cad.CallLogSize(), callsBefore);
        EXPECT_TRUE(Alerts().empty());
        // The reloaded worker refreshes the panel after its idle polls.
        EXPECT_EQ(Value(NextUpdate(), "statusText"), "Waiting - No active Kestro PDF.");
        // The panel is still shown: the item hides it.
        EXPECT_EQ(host->SelectMenuItem(kLiveLinkItem), kNoErr);
        EXPECT_FALSE(bridge.IsExtensionOpen(kPanelId));

        ShutDownAndExpectEverythingGivenBack();
        host.reset();
    }
}

TEST_F(LiveLinkInHost, AReloadLeavesALinkTheUserHadTakenDownDown)
{
    StartHost("en_GB", true, true);
    ASSERT_EQ(Value(LastUpdate(), "statusText"), "Waiting") << "auto-connected";
    ASSERT_EQ(bridge.Send(kConnectClick, kPanelId, nullptr), 1);
    ASSERT_EQ(Value(LastUpdate(), "statusText"), "Disconnected");
    const std::size_t calls = cad.CallLogSize();

    ASSERT_EQ(host->Unload(), kNoErr);
    ASSERT_EQ(host->Reload(), kNoErr);

    EXPECT_EQ(Value(LastUpdate(), "statusText"), "Disconnected");
    EXPECT_EQ(cad.CallLogSize(), calls) << "no connect, whatever auto-connect says";
    ShutDownAndExpectEverythingGivenBack();
}

} // namespace
