// Update: its outcomes before the placement, the search for the document's CAD layer, and the
// placement handed to the worker without waiting for it: Update returns while the CAD is still to
// place, with the graphic quality of that moment, and a later request never overtakes it.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LiveLinkDocumentWorld.h"
#include "SuitePositions.h"

namespace {

using namespace livelinktest;
using kestrocad::Model;
using kestrocad::Operation;

// Runs Live Link Updates against the simulated host and CAD and judges them by what those two
// recorded: alerts, call counts and the place calls on the model's layers. An Update measures the
// document through the host's suites, has the CAD searched for the document's layer, and leaves
// the placement to the worker, so a test settles the worker before it reads a placement's results.
// Call counts and alerts add up over a whole test, so cases that share one test compare with a
// count taken just before their Update. Each such case also starts from a fresh model and ends by
// dropping its link.
constexpr ASErr kRefused = MakeFourCharCode("CANT");

class LiveLinkUpdate : public LiveLinkDocumentWorld {
protected:
    // The place calls each layer of the drawing was given, by layer name.
    std::vector<std::string> PlacedOn()
    {
        // A layer's name appears once for each place call it got, in the drawing's layer order and
        // not in call order. Comparing with a list of one name therefore checks both the layer and
        // that it was placed on just once.
        return cad.With([](Model& model) {
            std::vector<std::string> names;
            for (const auto& layer : model.activeDrawing->layers) {
                for (std::size_t n = 0; n < layer->placeCalls.size(); ++n) {
                    names.push_back(layer->name.value_or("?"));
                }
            }
            return names;
        });
    }

    std::string ActiveLayer()
    {
        return cad.With([](Model& model) {
            // An active layer without a name gives "?", so it can't be mistaken for a drawing that
            // has no active layer.
            return model.activeDrawing->activeLayer ? model.activeDrawing->activeLayer->name.value_or("?")
                                                    : std::string("(none)");
        });
    }

    // The artboard list is the tests' sign that measuring began: a count that has not moved means
    // that Update gave up before it looked at the document.
    int ArtboardListCalls() const
    {
        return world.host.CallCount(kAIArtboardSuite, PositionOf(&AIArtboardSuite::GetArtboardList));
    }
};

TEST_F(LiveLinkUpdate, EachFailureBeforeThePlacementShowsItsAlertAndPlacesNothing)
{
    // The number is kRefused in decimal: the letters C, A, N, T are the bytes 43 41 4E 54 in hex,
    // and 0x43414E54 is 1128353364. Changing the code's letters changes this text too.
    const std::string sdkError = Text(DictionaryString::ErrorInIllustratorSDK) + " - 1128353364";
    // One way for an Update to fail. The flag measured says that the artboard list was asked for,
    // and searched that the CAD was asked for its active database. The five host failures stop
    // between the two, so they expect true and false; the CAD's own failures expect both.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string alert;
        bool measured;
        bool searched;
    };
    const auto failHostCall = [this](const char* suite, int position) {
        // The suite and position are copied into the returned function because it runs later, from
        // the case loop, when the parameters of the outer call are gone.
        return [=, this] { world.host.FailCall(suite, position, 1, kRefused); };
    };
    const auto change = [this](std::function<void(Model&)> edit) { return [=, this] { cad.With(edit); }; };
    const std::vector<Case> cases = {
        {"the artboard list", failHostCall(kAIArtboardSuite, PositionOf(&AIArtboardSuite::GetArtboardList)),
         sdkError, true, false},
        {"the active artboard", failHostCall(kAIArtboardSuite, PositionOf(&AIArtboardSuite::GetActive)),
         sdkError, true, false},
        {"the artboard's bounds", failHostCall(kAIArtboardSuite, PositionOf(&AIArtboardSuite::GetPosition)),
         sdkError, true, false},
        {"the document's file path",
         failHostCall(kAIDocumentSuite, PositionOf(&AIDocumentSuite::GetDocumentFilePath)), sdkError, true,
         false},
        {"the file's full path", failHostCall(kAIFilePathSuite, PositionOf(&AIFilePathSuite::GetFullPath)),
         sdkError, true, false},
        {"no active database", change([](Model& m) { m.activeDatabase = nullptr; }),
         Text(DictionaryString::NoActiveDatabase), true, true},
        {"no active drawing", change([](Model& m) { m.activeDrawing = nullptr; }),
         Text(DictionaryString::NoActiveDrawing), true, true},
        {"no active layer, though the drawing has the document's",
         change([](Model& m) { m.activeDrawing->activeLayer = nullptr; }),
         Text(DictionaryString::NoActiveLayer), true, true},
        {"no layer of the document's",
         change([](Model& m) { LayerNamed(m, "Main")->identifier = "{OTHER}"; }),
         Text(DictionaryString::CouldNotFindRelevantLayer), true, true},
        {"the document's identifier in other letters",
         change([](Model& m) { LayerNamed(m, "Main")->identifier = "{main}"; }),
         Text(DictionaryString::CouldNotFindRelevantLayer), true, true},
        {"a drawing that hands out no layers",
         [=, this] {
             // With the active layer no longer a match, the search has to go on to the drawing's
             // list of layers, which is the call that then returns null.
             cad.With([](Model& m) { LayerNamed(m, "Main")->identifier = "{OTHER}"; });
             cad.ReturnNull(Operation::CadDrawing_get_Layers, 1);
         },
         Text(DictionaryString::CouldNotFindRelevantLayer), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad.With([](Model& model) { model = DesignDrawing(); });
        // Connecting comes before the arranged failure, so that the failure meets the Update and
        // not the connect or the handing over of the record.
        ConnectWithDocument(Design());
        c.arrange();
        const int lists = ArtboardListCalls();
        const int searches = cad.CallCount(Operation::CadApplication_get_ActiveDatabase);
        const std::size_t alerts = ErrorAlerts().size();

        UpdateAndSettle();

        ASSERT_EQ(ErrorAlerts().size(), alerts + 1);
        EXPECT_EQ(ErrorAlerts().back(), c.alert);
        EXPECT_EQ(ArtboardListCalls() - lists, c.measured ? 1 : 0);
        EXPECT_EQ(cad.CallCount(Operation::CadApplication_get_ActiveDatabase) - searches, c.searched ? 1 : 0);
        // Taken without an earlier count, unlike the two above: no case in the table may begin a
        // placement, so the total stays 0 through the whole loop.
        EXPECT_EQ(cad.CallCount(Operation::CadApplication_raw_BeginUpdate), 0) << "nothing posted";
        EXPECT_EQ(Read().state, LiveLinkState::Waiting) << "an Update leaves the state as it was";
        link.reset();
    }
}

// Two refusals in turn: a link that has a record but was never connected, then a connected link
// without a record. The zero counts at the end cover both Updates, so each was refused before the
// first host call of the measurement.
TEST_F(LiveLinkUpdate, WithoutALinkOrARecordNothingIsMeasured)
{
    link = std::make_unique<LiveLink>(&preferences);
    link->SetCurrentDocument(Design(), {});
    link->Update();
    EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{Text(DictionaryString::NoActiveLiveLink)});

    ConnectWithDocument(nullptr);
    link->Update();
    // Only the last alert is compared, as the one from the unconnected link is still in the list.
    EXPECT_EQ(ErrorAlerts().back(), Text(DictionaryString::CurrentDocumentIsNotKestroPDF));
    EXPECT_EQ(ArtboardListCalls(), 0);
    EXPECT_EQ(world.host.CallCount(kAIDocumentSuite, PositionOf(&AIDocumentSuite::GetDocumentFilePath)), 0);
    EXPECT_EQ(cad.CallCount(Operation::CadApplication_raw_BeginUpdate), 0);
}

TEST_F(LiveLinkUpdate, ALinkThatGoesWhileTheDocumentIsMeasuredEndsTheUpdateAndItsWorker)
{
    ConnectWithDocument(Design());
    const int refreshes = plugin.Count();
    // As the document's file is asked for, the CAD goes away and the worker's idle poll finds it so.
    world.host.RunAtCall(kAIDocumentSuite, PositionOf(&AIDocumentSuite::GetDocumentFilePath), 1, [&] {
        cad.Vanish();
        // WaitFor counts from 0, so starting at the earlier count waits for the next refresh. One
        // refresh may not be enough, since a poll already under way when the CAD vanished can
        // still end normally; the loop goes on until the worker reports that it has stopped.
        for (int refresh = refreshes; Read().running; ++refresh) {
            // A failed ASSERT leaves only this lambda, so the Update around it would still run to
            // its end.
            ASSERT_TRUE(plugin.WaitFor(refresh)) << "no idle poll";
        }
    });

    link->Update();

    // The link was up when Update began, so this alert shows that the link is checked again after
    // the measurement.
    EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{Text(DictionaryString::NoActiveLiveLink)});
    EXPECT_FALSE(link->worker.joinable()) << "the stopped worker was joined";
    EXPECT_EQ(Read().state, LiveLinkState::Disconnected);
    EXPECT_EQ(cad.CallCount(Operation::CadApplication_raw_BeginUpdate), 0);
}

TEST_F(LiveLinkUpdate, UpdateReturnsBeforeThePlacementAndItsQualityIsThatOfTheRequest)
{
    preferences.liveLinkGraphicQuality = 1;
    ConnectWithDocument(Design());
    // The worker waits in the CAD's opening call of the update sequence until the test lets it go.
    cad.HoldAt(Operation::CadApplication_raw_BeginUpdate, 1, kDeadline);

    link->Update();

    // An Update that waited for the placement would return only once the hold had run out.
    EXPECT_TRUE(PlacedOn().empty()) << "Update returned before the placement";
    EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{}) << "a successful Update shows nothing";
    ASSERT_TRUE(cad.WaitUntilHeld(kDeadline)) << "the placement is under way";
    // The panel changes the quality while the sequence runs: the sequence keeps the one it was asked with.
    preferences.liveLinkGraphicQuality = 3;
    cad.ReleaseHold();
    Settle();

    EXPECT_EQ(PlacedOn(), std::vector<std::string>{"Main"});
    cad.With([](Model& model) {
        ASSERT_EQ(model.activeDrawing->graphics.size(), 1u);
        // The ASSERT on the size before each index keeps a missing graphic from being read out of
        // range.
        EXPECT_EQ(model.activeDrawing->graphics[0]->importSettings,
                  (kestrocad::Writes{{1, 0}, {2, 1}, {4, 0}, {3, 2}}));
        ASSERT_EQ(model.graphicSettings3D.size(), 1u);
        // The last setting written carries 1, the quality when Update was called, and not the 3
        // set while the worker was held.
        EXPECT_EQ(model.graphicSettings3D[0]->back(), (std::pair<int, std::int32_t>{5, 1}));
        EXPECT_EQ(model.updatesBegun, 1);
        EXPECT_EQ(model.updatesEnded, 1);
    });
    EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{});
    EXPECT_EQ(Read().state, LiveLinkState::Waiting);
}

TEST_F(LiveLinkUpdate, ARequestAfterAnUpdateWaitsUntilThePlacementWasTaken)
{
    DesignInfo* placed = Design();
    ConnectWithDocument(placed);
    // The second record names another layer and has no placement yet, so hasPlacement tells
    // afterwards which of the two records the worker used.
    DesignInfo* next = Design("{LID}");

    // A second Update at once, then the user switches documents at once.
    link->Update();
    link->Update();
    // The first record stays lent to the link as one of the other records, while the placements
    // asked for it may still be running.
    link->SetCurrentDocument(next, {placed});
    Settle();

    EXPECT_EQ(cad.CallCount(Operation::CadApplication_raw_BeginUpdate), 2) << "neither Update was replaced";
    EXPECT_TRUE(placed->hasPlacement);
    EXPECT_FALSE(next->hasPlacement) << "the placement read the record it was asked for";
    EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{});
}

TEST_F(LiveLinkUpdate, TheSearchFindsTheDocumentsLayerAndThePlacementMakesItActiveForItsTime)
{
    // The field activeLayerPuts counts writes of the drawing's active layer in one Update: 2 when
    // the document's layer is not the active one, once to switch to it and once to switch back,
    // and 0 when it already is.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> layers; // name, identifier
        std::string active;
        std::string placedOn;
        int activeLayerPuts;
    };
    const std::vector<Case> cases = {
        {"the active layer", {{"Main", "{MAIN}"}, {"Lid", "{LID}"}}, "Main", "Main", 0},
        {"the third layer", {{"Main", "{OTHER}"}, {"Lid", "{LID}"}, {"Back", "{MAIN}"}}, "Main", "Back", 2},
        {"the earlier of two, neither active",
         {{"Lid", "{LID}"}, {"Back A", "{MAIN}"}, {"Back B", "{MAIN}"}},
         "Lid",
         "Back A",
         2},
        {"the active one of two", {{"Back A", "{MAIN}"}, {"Back B", "{MAIN}"}}, "Back B", "Back B", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad.With([&](Model& model) {
            model = DesignDrawing();
            model.activeDrawing->layers.clear();
            for (const auto& [name, identifier] : c.layers) {
                model.activeDrawing->layers.push_back(cadtest::Layer2D(name, identifier));
            }
            // Clearing the list leaves the old active layer set, so it has to be pointed at one of
            // the new layers. The name must be in the case's list, as LayerNamed returns null
            // otherwise.
            model.activeDrawing->activeLayer = LayerNamed(model, c.active);
        });
        ConnectWithDocument(Design());
        const int puts = cad.CallCount(Operation::CadDrawing_put_ActiveLayer);

        UpdateAndSettle();

        EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{});
        EXPECT_EQ(PlacedOn(), std::vector<std::string>{c.placedOn});
        EXPECT_EQ(cad.CallCount(Operation::CadDrawing_put_ActiveLayer) - puts, c.activeLayerPuts);
        EXPECT_EQ(ActiveLayer(), c.active) << "the user's layer is active again";
        {
            std::lock_guard lock(link->mutex);
            EXPECT_FALSE(link->documentLayer) << "the placement consumed the layer";
        }

        // A save that moved nothing places nothing, and still gives the user's layer back.
        UpdateAndSettle();

        EXPECT_EQ(PlacedOn(), std::vector<std::string>{c.placedOn});
        // Both Updates together: "Back" as the third layer gives 2 writes each time, so 4, though
        // only the first Update placed anything.
        EXPECT_EQ(cad.CallCount(Operation::CadDrawing_put_ActiveLayer) - puts, 2 * c.activeLayerPuts);
        EXPECT_EQ(ActiveLayer(), c.active);
        link.reset();
    }
}

TEST_F(LiveLinkUpdate, ALaterSearchGivesUpTheLayerAnEarlierOneFoundAlsoWhenItFails)
{
    ConnectWithDocument(Design("{LID}"));
    // The placement finds no drawing, and so leaves the layer the search found.
    cad.HoldAt(Operation::CadApplication_raw_BeginUpdate, 1, kDeadline);
    link->Update();
    ASSERT_TRUE(cad.WaitUntilHeld(kDeadline));
    // Armed only once the worker is held at the start of the placement. The search needs the
    // active drawing too, and would take the null itself if this came earlier.
    cad.ReturnNull(Operation::CadApplication_get_ActiveDrawing, 1);
    cad.ReleaseHold();
    Settle();
    ASSERT_TRUE(PlacedOn().empty());
    {
        std::lock_guard lock(link->mutex);
        ASSERT_TRUE(link->documentLayer) << "left for the next placement";
    }
    ASSERT_EQ(cad.OutstandingReferences(), 2) << "the application and the layer: " << cad.Outstanding();

    cad.With([](Model& model) { model.activeDatabase = nullptr; });
    UpdateAndSettle();

    // The list holds this one alert, so the placement that found no drawing showed none of its
    // own.
    EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{Text(DictionaryString::NoActiveDatabase)});
    {
        std::lock_guard lock(link->mutex);
        EXPECT_FALSE(link->documentLayer);
    }
    EXPECT_EQ(cad.OutstandingReferences(), 1) << "only the application: " << cad.Outstanding();
}

TEST_F(LiveLinkUpdate, TheCutLayersArtIsUnitedAndMissingOrEmptyLayersCountForNothing)
{
    // The expected x follows from the leftmost cut art. "Cut" starts at 36, so 0 - 36 + 10 = -26;
    // "Score" starts at 20, so with both, in either order, 0 - 20 + 10 = -10. Where no cut art is
    // found nothing is subtracted and the 10 remains.
    struct Case {
        const char* name;
        std::vector<std::string> palettes;
        double x;
    };
    // The artboard's left 0 less the cut art's left, plus the corner's 10. The "Score" layer's art
    // reaches 16 pt further left than the "Cut" layer's.
    const std::vector<Case> cases = {
        {"the one cut layer", {"Cut"}, -26},
        {"two cut layers, the wider last", {"Cut", "Score"}, -10},
        {"two cut layers, the wider first", {"Score", "Cut"}, -10},
        {"a missing layer first", {"Perf", "Cut"}, -26},
        {"only missing layers", {"Perf", "Crease"}, 10},
        {"an empty layer", {"Empty"}, 10},
        {"no palettes at all", {}, 10},
    };
    sim::DocumentSpec document = LetterDocument();
    // This layer exists but holds no art, which is a different case from the names "Perf" and
    // "Crease", which no layer has.
    document.layers.push_back({"Empty", {}, {}});
    document.layers.push_back(
        {"Score", {kestro::Art("score line", kPathArt, "", "", {20, 700, 300, 100})}, {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad.With([](Model& model) { model = DesignDrawing(); });
        DesignInfo* record = Design();
        record->cutPalettes = c.palettes;
        ConnectWithDocument(record, document);

        UpdateAndSettle();

        cad.With([&](Model& model) {
            const auto& calls = LayerNamed(model, "Main")->placeCalls;
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].x, c.x);
        });
        link.reset();
    }
}

} // namespace
