// Every CAD call of an export, of a layer search and of an update sequence (the placement, the 3D
// refresh and the closing call) failed in turn, every object they are handed missing in turn, and
// the CAD vanishing at each of them: no crash and
// no alert but the one the operation owes, the link down, the worker stopped where it must stop, the
// user's layer and application setting put back where the CAD can still take them, no file left
// half-written, and afterwards no CAD reference, COM string, error object or COM initialisation
// left behind.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CadCallSteps.h"
#include "LiveLinkDocumentWorld.h"
#include "SuitePositions.h"

namespace {

using namespace livelinktest;
using kestrocad::Model;
using kestrocad::Operation;

enum class Fault { Fails, Vanishes };
constexpr Fault kFaults[] = {Fault::Fails, Fault::Vanishes};

const char* Describe(Fault fault)
{
    return fault == Fault::Fails ? " fails" : ": the CAD vanishes";
}

// The design on "Back", which is not the active layer, with graphic entities to keep and to delete,
// a line, another file's graphic and two 3D references to it. The document's own earlier graphic
// joins it once the document's path is known.
Model BackDesign()
{
    Model model = DesignDrawing();
    model.applicationSetting = 7;
    auto back = cadtest::Layer2D("Back", "{BACK}");
    auto kept = std::make_shared<kestrocad::Entity>();
    kept->type = 8;
    kept->sideB.state = 1;
    auto deleted = std::make_shared<kestrocad::Entity>();
    deleted->type = 8;
    back->entities = {CutLine(), kept, deleted};
    model.activeDrawing->layers.push_back(back);
    LayerNamed(model, "3D View")->contents3D->push_back(cadtest::Reference("{BACK}"));
    LayerNamed(model, "3D View")->contents3D->push_back(cadtest::Reference("{BACK}"));
    auto other = std::make_shared<kestrocad::Graphic>();
    other->filePath = "C:\\Other.pdf";
    model.activeDrawing->graphics = {other};
    return model;
}

class LiveLinkOpenUpdateCadFaultSweep : public LiveLinkDocumentWorld {
protected:
    void Aim(Fault fault, const Step& step)
    {
        if (fault == Fault::Fails) {
            cad.FailCall(step.operation, step.nth, E_FAIL);
        } else {
            cad.VanishAt(step.operation, step.nth);
        }
    }

    void ConnectToBackDesign()
    {
        cad.With([](Model& model) { model = BackDesign(); });
        const std::string path = ConnectWithDocument(Design("{BACK}"));
        // Placed before with another quality: its status is asked, and a new one is added.
        auto earlier = std::make_shared<kestrocad::Graphic>();
        earlier->filePath = path;
        cad.With([&](Model& model) { model.activeDrawing->graphics.push_back(earlier); });
    }

    // The CAD calls of an Update of the Back design that nothing disturbs.
    std::vector<Step> CleanUpdate()
    {
        ConnectToBackDesign();
        const std::size_t mark = cad.CallLogSize();
        UpdateAndSettle();
        EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{});
        std::vector<Step> run = StepsOf(cad.Calls(), mark);
        link.reset();
        return run;
    }

    // The file names the working directory holds.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Where the nth call of the operation stands among the steps.
    static std::size_t IndexOf(const std::vector<Step>& steps, Operation operation, int nth)
    {
        const auto found = std::find_if(steps.begin(), steps.end(), [&](const Step& s) {
            return s.operation == operation && s.nth == nth;
        });
        return found == steps.end() ? steps.size() : static_cast<std::size_t>(found - steps.begin());
    }

    int Count(Operation operation) const { return cad.CallCount(operation); }

    // Where an update sequence's steps stand: its opening and closing calls, and the 3D refresh,
    // which begins with its own look at the active drawing, the last before its options.
    struct SequenceSpan {
        std::size_t begin;
        std::size_t refresh;
        std::size_t close;
    };
    static SequenceSpan SpanOf(const std::vector<Step>& run)
    {
        SequenceSpan span{IndexOf(run, Operation::CadApplication_raw_BeginUpdate, 1),
                          IndexOf(run, Operation::CadSettingsFactory_raw_Create3DOptions, 1),
                          IndexOf(run, Operation::CadApplication_raw_EndUpdate, 1)};
        while (span.refresh > span.begin &&
               run[span.refresh].operation != Operation::CadApplication_get_ActiveDrawing) {
            --span.refresh;
        }
        EXPECT_LT(span.begin, span.refresh);
        EXPECT_LT(span.refresh, span.close);
        return span;
    }

    // The export's calls, from its own look at the database on, when nothing disturbs it.
    std::vector<Step> CleanExport()
    {
        Connect();
        const std::size_t mark = cad.CallLogSize();
        link->Open();
        EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{});
        const std::vector<Step> steps = StepsOf(cad.Calls(), mark);
        CloseEverything();
        const std::size_t start = IndexOf(steps, Operation::CadApplication_get_ActiveDatabase, 2);
        EXPECT_LT(start, steps.size());
        return std::vector<Step>(steps.begin() + static_cast<std::ptrdiff_t>(start), steps.end());
    }

    std::vector<std::string> AlertsSince(std::size_t from) const
    {
        const std::vector<std::string> all = ErrorAlerts();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    }

    void CloseEverything()
    {
        link.reset();
        for (AIDocumentHandle document : world.host.OpenDocuments()) {
            world.host.CloseDocument(document);
        }
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
};

TEST_F(LiveLinkOpenUpdateCadFaultSweep, EachCallOfAnExportDropsTheLinkAndOpensNothing)
{
    Connect();
    const std::size_t mark = cad.CallLogSize();
    link->Open();
    ASSERT_EQ(ErrorAlerts(), std::vector<std::string>{});
    const std::vector<Step> steps = StepsOf(cad.Calls(), mark);
    link.reset();
    for (AIDocumentHandle document : world.host.OpenDocuments()) {
        world.host.CloseDocument(document);
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The export begins where the poll before it has ended: at the second look at the database.
    const std::size_t exportStart = IndexOf(steps, Operation::CadApplication_get_ActiveDatabase, 2);
    ASSERT_LT(exportStart, steps.size());
    ASSERT_EQ(steps.back().operation, Operation::CadLayer_raw_ExportPdf);

    for (const Fault fault : kFaults) {
        for (std::size_t at = exportStart; at < steps.size(); ++at) {
            SCOPED_TRACE(NameOf(steps[at]) + Describe(fault));
            Connect();
            Aim(fault, steps[at]);
            const std::size_t alerts = ErrorAlerts().size();
            const int opens =
                world.host.CallCount(kAIDocumentListSuite, PositionOf(&AIDocumentListSuite::Open));

            link->Open();

            ASSERT_EQ(ErrorAlerts().size(), alerts + 1);
            EXPECT_EQ(ErrorAlerts().back(), Text(DictionaryString::NoActiveLiveLink));
            const LinkStatus status = Read();
            EXPECT_EQ(status.state, LiveLinkState::Disconnected);
            EXPECT_TRUE(status.running) << "the worker stops at its next idle poll";
            EXPECT_EQ(cad.OutstandingReferences(), 0) << "the link was given up: " << cad.Outstanding();
            EXPECT_EQ(world.host.CallCount(kAIDocumentListSuite, PositionOf(&AIDocumentListSuite::Open)),
                      opens);
            {
                std::lock_guard lock(link->mutex);
                EXPECT_EQ(link->exportedPdfPath, "");
            }
            EXPECT_EQ(Files(), std::vector<std::string>{}) << "no file, whole or in part";
            ExpectGivenBack();
        }
    }
}

TEST_F(LiveLinkOpenUpdateCadFaultSweep, EachObjectAnExportIsHandedMissingAnswersAsItsCheckSays)
{
    // What Open shows for each object handed missing, and the file it then opens.
    struct Outcome {
        std::optional<ai_int32> alert;
        std::string file;
    };
    const std::map<Operation, Outcome> outcomes = {
        {Operation::CadApplication_get_ActiveDatabase, {DictionaryString::NoActiveDatabase, ""}},
        {Operation::CadApplication_get_ActiveDrawing, {DictionaryString::NoActiveDrawing, ""}},
        {Operation::CadDrawing_get_ActiveLayer, {DictionaryString::NoActiveLayer, ""}},
        {Operation::CadLayer_get_Entities, {DictionaryString::NoActiveLiveLink, ""}},
        {Operation::CadLayer_get_Type, {std::nullopt, "Box - Main - Outside.pdf"}},
        {Operation::CadDatabase_raw_GetMasterToolSetting, {DictionaryString::CouldNotFindExportMTS, ""}},
        {Operation::CadDrawing_get_Name, {std::nullopt, " - Main - Outside.pdf"}},
        {Operation::CadLayer_get_Name, {std::nullopt, "Box -  - Outside.pdf"}},
        {Operation::CadDrawing_get_View, {DictionaryString::NoActiveLiveLink, ""}},
    };
    for (const Step& step : CleanExport()) {
        if (!kestrocad::HandsOutPointer(step.operation)) {
            continue;
        }
        SCOPED_TRACE(NameOf(step) + " hands out nothing");
        const auto outcome = outcomes.find(step.operation);
        ASSERT_NE(outcome, outcomes.end()) << "a call of the export that this sweep does not know";
        Connect();
        cad.ReturnNull(step.operation, step.nth);
        const std::size_t alerts = ErrorAlerts().size();

        link->Open();

        const std::vector<std::string> expected = outcome->second.alert
                                                      ? std::vector<std::string>{Text(*outcome->second.alert)}
                                                      : std::vector<std::string>{};
        EXPECT_EQ(AlertsSince(alerts), expected);
        const bool dropped = outcome->second.alert == DictionaryString::NoActiveLiveLink;
        const LiveLinkState state = Read().state;
        EXPECT_EQ(state, dropped                        ? LiveLinkState::Disconnected
                         : outcome->second.file.empty() ? LiveLinkState::Waiting
                                                        : LiveLinkState::Connected);
        EXPECT_EQ(Files(), outcome->second.file.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{outcome->second.file});
        EXPECT_EQ(world.host.OpenDocuments().size(), outcome->second.file.empty() ? 0u : 1u);
        CloseEverything();
        ExpectGivenBack();
    }
}

TEST_F(LiveLinkOpenUpdateCadFaultSweep, EachObjectALayerSearchIsHandedMissingAnswersAsItsStepSays)
{
    const std::vector<Step> run = CleanUpdate();
    const std::size_t sequence = IndexOf(run, Operation::CadApplication_raw_BeginUpdate, 1);
    ASSERT_LT(sequence, run.size());
    // The last identifier the search reads is that of "Back", the document's layer.
    int backIdentifier = 0;
    for (std::size_t at = 0; at < sequence; ++at) {
        if (run[at].operation == Operation::CadLayer_get_Identifier) {
            backIdentifier = run[at].nth;
        }
    }
    for (std::size_t at = 0; at < sequence; ++at) {
        const Step& step = run[at];
        if (!kestrocad::HandsOutPointer(step.operation)) {
            continue;
        }
        SCOPED_TRACE(NameOf(step) + " hands out nothing");
        // None: the document's layer is found and the placement posted.
        std::optional<ai_int32> alert;
        switch (step.operation) {
        case Operation::CadApplication_get_ActiveDatabase:
            alert = DictionaryString::NoActiveDatabase;
            break;
        case Operation::CadApplication_get_ActiveDrawing:
            alert = DictionaryString::NoActiveDrawing;
            break;
        case Operation::CadDrawing_get_ActiveLayer:
            alert = DictionaryString::NoActiveLayer;
            break;
        case Operation::CadDrawing_get_Layers:
            alert = DictionaryString::CouldNotFindRelevantLayer;
            break;
        case Operation::CadLayer_get_Identifier:
            // A missing identifier is the empty text, which is not the document's.
            if (step.nth == backIdentifier) {
                alert = DictionaryString::CouldNotFindRelevantLayer;
            }
            break;
        case Operation::CadLayers_get_Item:
            alert = DictionaryString::CouldNotEstablishLiveLink;
            break;
        default:
            ADD_FAILURE() << "a call of the search that this sweep does not know";
        }
        ConnectToBackDesign();
        cad.ReturnNull(step.operation, step.nth);
        const int begun = Count(Operation::CadApplication_raw_BeginUpdate);
        const std::size_t alerts = ErrorAlerts().size();

        UpdateAndSettle();

        EXPECT_EQ(AlertsSince(alerts),
                  alert ? std::vector<std::string>{Text(*alert)} : std::vector<std::string>{});
        const bool dropped = alert == DictionaryString::CouldNotEstablishLiveLink;
        EXPECT_EQ(Read().state, dropped ? LiveLinkState::Disconnected : LiveLinkState::Waiting);
        EXPECT_EQ(Count(Operation::CadApplication_raw_BeginUpdate) - begun, alert ? 0 : 1);
        ExpectGivenBack();
    }
}

TEST_F(LiveLinkOpenUpdateCadFaultSweep, EachObjectAnUpdateSequenceIsHandedMissingIsPassedByOrDropsTheLink)
{
    const std::vector<Step> run = CleanUpdate();
    const auto [begin, refresh, close] = SpanOf(run);
    ASSERT_FALSE(HasFailure());
    // What each step goes on without; anything else missing is a failure of the sequence. The
    // placement may find no user's layer to save, the 3D refresh no drawing or layers to look at.
    const std::vector<Operation> placementPasses = {
        Operation::CadApplication_get_ActiveDrawing, Operation::CadGraphics_get_Item,
        Operation::CadGraphic_get_FilePath,          Operation::CadLayer_get_Contents,
        Operation::CadLayerItems_get_Item,           Operation::CadLayerItem_get_Entity,
        Operation::CadLayerPlacer_raw_Place};
    const std::vector<Operation> refreshPasses = {Operation::CadApplication_get_ActiveDrawing,
                                                  Operation::CadDrawing_get_Layers,
                                                  Operation::CadLayers_get_Item,
                                                  Operation::CadLayer_get_Type,
                                                  Operation::CadLayer_get_Contents3D,
                                                  Operation::Cad3DContents_get_Items,
                                                  Operation::Cad3DItems_get_Item,
                                                  Operation::Cad3DItem_get_Content,
                                                  Operation::Cad3DLayerReference_get_LayerIdentifier};
    const Step userLayer = run[IndexOf(run, Operation::CadDrawing_get_ActiveLayer, 2)];
    ASSERT_EQ(run[IndexOf(run, Operation::CadDrawing_put_ActiveLayer, 1) - 1].index, userLayer.index)
        << "the user's layer is read just before the document's is made active";

    for (std::size_t at = begin; at <= close; ++at) {
        const Step& step = run[at];
        if (!kestrocad::HandsOutPointer(step.operation)) {
            continue;
        }
        SCOPED_TRACE(NameOf(step) + " hands out nothing");
        const bool inRefresh = at >= refresh;
        const std::vector<Operation>& passes = inRefresh ? refreshPasses : placementPasses;
        const bool passed = std::find(passes.begin(), passes.end(), step.operation) != passes.end() ||
                            (step.operation == userLayer.operation && step.nth == userLayer.nth);
        ConnectToBackDesign();
        cad.ReturnNull(step.operation, step.nth);
        const int closed = Count(Operation::CadApplication_raw_EndUpdate);

        UpdateAndSettle();

        EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{});
        const LinkStatus status = Read();
        EXPECT_EQ(status.state, passed ? LiveLinkState::Waiting : LiveLinkState::Disconnected);
        EXPECT_EQ(status.running, passed || inRefresh) << "only a failed placement stops the worker";
        EXPECT_EQ(Count(Operation::CadApplication_raw_EndUpdate) - closed, passed || !inRefresh ? 1 : 0);
        ExpectGivenBack();
    }
}

TEST_F(LiveLinkOpenUpdateCadFaultSweep, EachCallOfALayerSearchDropsTheLinkAndPlacesNothing)
{
    const std::vector<Step> run = CleanUpdate();
    const std::size_t sequence = IndexOf(run, Operation::CadApplication_raw_BeginUpdate, 1);
    ASSERT_LT(sequence, run.size());
    const std::vector<Step> steps(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(sequence));

    for (const Fault fault : kFaults) {
        for (const Step& step : steps) {
            SCOPED_TRACE(NameOf(step) + Describe(fault));
            ConnectToBackDesign();
            Aim(fault, step);
            const int begun = Count(Operation::CadApplication_raw_BeginUpdate);

            UpdateAndSettle();

            EXPECT_EQ(ErrorAlerts().back(), Text(DictionaryString::CouldNotEstablishLiveLink));
            EXPECT_EQ(Read().state, LiveLinkState::Disconnected);
            EXPECT_EQ(Count(Operation::CadApplication_raw_BeginUpdate), begun) << "nothing posted";
            EXPECT_EQ(cad.OutstandingReferences(), 0)
                << "the found layer went with the link: " << cad.Outstanding();
            ExpectGivenBack();
        }
    }
}

TEST_F(LiveLinkOpenUpdateCadFaultSweep, EachCallOfAnUpdateSequenceDropsTheLinkWithoutAnAlert)
{
    const std::vector<Step> run = CleanUpdate();
    const auto [begin, refresh, close] = SpanOf(run);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(close + 1, run.size());
    // The placement's own putting back of the user's setting and layer, at its end.
    const Step settingBack = run[IndexOf(run, Operation::CadApplicationSetting_put_Value, 2)];
    const Step layerBack = run[IndexOf(run, Operation::CadDrawing_put_ActiveLayer, 2)];

    for (const Fault fault : kFaults) {
        for (std::size_t at = begin; at <= close; ++at) {
            const Step& step = run[at];
            SCOPED_TRACE(NameOf(step) + Describe(fault));
            const bool inRefresh = at >= refresh && at < close;
            ConnectToBackDesign();
            Aim(fault, step);
            const int closed = Count(Operation::CadApplication_raw_EndUpdate);

            UpdateAndSettle();

            EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{});
            const LinkStatus status = Read();
            EXPECT_EQ(status.state, LiveLinkState::Disconnected);
            EXPECT_EQ(status.running, inRefresh)
                << "a failed 3D refresh leaves the worker to its next idle poll";
            EXPECT_EQ(cad.OutstandingReferences(), 0) << cad.Outstanding();
            if (fault == Fault::Fails) {
                // The closing call: none after a failed 3D refresh; else the one that failed and
                // the one after it, or the one after the failure.
                const int expected = inRefresh ? 0 : (at == close ? 2 : 1);
                EXPECT_EQ(Count(Operation::CadApplication_raw_EndUpdate) - closed, expected);
                const bool settingStays =
                    step.operation == settingBack.operation && step.nth == settingBack.nth;
                const bool layerStays = step.operation == layerBack.operation && step.nth == layerBack.nth;
                cad.With([&](Model& model) {
                    EXPECT_EQ(model.applicationSetting, settingStays ? 5 : 7) << "the user's setting";
                    EXPECT_EQ(model.activeDrawing->activeLayer->name, layerStays ? "Back" : "Main")
                        << "the user's layer";
                });
            }
            ExpectGivenBack();
        }
    }
}

} // namespace
