// The placement of the saved document as a graphic: where it goes and on which side, the cache that
// leaves an unchanged drawing alone, the graphic entities cleared from our side of the layer, the
// application setting around the place call, and the user's layer and setting put back also when
// the placement fails.
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CadCallSteps.h"
#include "LiveLinkDocumentWorld.h"

namespace {

using namespace livelinktest;
using kestrocad::Model;
using kestrocad::Operation;
using kestrocad::Writes;

// Whole updates run against the simulated CAD application, and the result is read from its model
// and from the design record. A case resets the drawing, makes a record, connects with its
// document, arranges cache, graphics, entities or failures, and then updates and waits. The record
// stays shared with the link, which reads and writes the cached rectangle and quality in it, so a
// test has to arrange them before the update and can read them after it. The link is reset at the
// end of a case so that the next one connects afresh.
constexpr ai_int32 kOutside = DictionaryString::Outside;
constexpr ai_int32 kInside = DictionaryString::Inside;

// A graphic as the drawing lists it. The defaults describe one that needs no work: status 1 is up
// to date, while 0 asks to be placed again, and kind 0 is the kind that can match the document's
// file.
std::shared_ptr<kestrocad::Graphic> Graphic(std::string path, std::int32_t status = 1, std::int16_t kind = 0)
{
    auto graphic = std::make_shared<kestrocad::Graphic>();
    graphic->filePath = std::move(path);
    graphic->status = status;
    graphic->kind = kind;
    return graphic;
}

// An entity of type 8, the type the clearing looks for. A side's state is 1 when it shows the
// graphic and 0 when it is hidden.
std::shared_ptr<kestrocad::Entity> GraphicEntity(std::int32_t sideA, std::int32_t sideB)
{
    auto entity = std::make_shared<kestrocad::Entity>();
    entity->type = 8;
    entity->sideA.state = sideA;
    entity->sideB.state = sideB;
    return entity;
}

class LiveLinkPlaceGraphic : public LiveLinkDocumentWorld {
protected:
    // Returns a copy of the calls recorded by one layer, so they can be checked after the model is
    // let go. The layer has to exist, since its pointer is followed without a check.
    std::vector<kestrocad::PlaceCall> PlaceCalls(const std::string& layer = "Main")
    {
        return cad.With([&](Model& model) { return LayerNamed(model, layer)->placeCalls; });
    }

    // The list is a copy but its graphics are the model's own objects, so tests can compare them
    // by identity and see later changes in them.
    std::vector<std::shared_ptr<kestrocad::Graphic>> Graphics()
    {
        return cad.With([](Model& model) { return model.activeDrawing->graphics; });
    }

    // The rectangle as the place call gets it: left, bottom, width, height.
    static std::vector<double> Rectangle(const kestrocad::PlaceCall& call)
    {
        return {call.x, call.y, call.width, call.height};
    }
    // The cached rectangle holds edges in another order: left, right, top, bottom. For the call
    // -26, -16, 612, 792 that is -26, -26 + 612 = 586, -16 + 792 = 776, and -16.
    static std::vector<double> Cache(const DesignInfo& record)
    {
        return {record.placement[0], record.placement[1], record.placement[2], record.placement[3]};
    }
};

TEST_F(LiveLinkPlaceGraphic, TheGraphicGoesWhereTheDesignLiesOnTheSideOfItsFace)
{
    struct Case {
        const char* name;
        ai_int32 visible;
        ai_int32 actual;
        std::vector<double> rectangle;
        std::vector<double> cache;
        bool onSideA;
    };
    // When the two faces differ, the graphic goes on side B and is mirrored across the vertical
    // axis. The design spans -26 to 586, so its mirror starts at -586 and, 612 wide, ends at 26.
    // The height is untouched. Of the cached edges the left alone changes, to -586; the second
    // value stays the unmirrored 586. Which face it is does not matter, just whether both agree.
    const std::vector<Case> cases = {
        {"faces agreeing, outside", kOutside, kOutside, {-26, -16, 612, 792}, {-26, 586, 776, -16}, true},
        {"faces agreeing, inside", kInside, kInside, {-26, -16, 612, 792}, {-26, 586, 776, -16}, true},
        {"seen from inside, made outside",
         kInside,
         kOutside,
         {-586, -16, 612, 792},
         {-586, 586, 776, -16},
         false},
        {"seen from outside, made inside",
         kOutside,
         kInside,
         {-586, -16, 612, 792},
         {-586, 586, 776, -16},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad.With([](Model& model) {
            model = DesignDrawing();
            // A value other than the 5 used while placing, so that putting the user's value back
            // can be seen.
            model.applicationSetting = 7;
        });
        DesignInfo* record = Design("{MAIN}", c.visible, c.actual);
        const std::string path = ConnectWithDocument(record);

        UpdateAndSettle();

        EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{});
        const std::vector<kestrocad::PlaceCall> calls = PlaceCalls();
        ASSERT_EQ(calls.size(), 1u);
        const kestrocad::PlaceCall& call = calls[0];
        EXPECT_EQ(Rectangle(call), c.rectangle);
        EXPECT_TRUE(record->hasPlacement);
        EXPECT_EQ(Cache(*record), c.cache);
        // The call has to fall inside the begun update sequence and under the placing setting, not
        // merely leave both right afterwards.
        EXPECT_TRUE(call.inUpdate);
        EXPECT_EQ(call.applicationSetting, 5);
        // Pairs of option number and value in the order written: the second option gets 0, then
        // the first 3, then the third 1.
        EXPECT_EQ(call.options.writes, (Writes{{2, 0}, {1, 3}, {3, 1}}));
        const std::vector<std::shared_ptr<kestrocad::Graphic>> graphics = Graphics();
        ASSERT_EQ(graphics.size(), 1u);
        EXPECT_EQ(graphics[0]->filePath, path) << "the document's file, as the host gives its full path";
        EXPECT_EQ(graphics[0]->addFlags, 0);
        // From here on the expectations speak of our side and the other side, so one set of checks
        // serves both A and B.
        const kestrocad::GraphicSide& ours = c.onSideA ? call.options.sideA : call.options.sideB;
        const kestrocad::GraphicSide& other = c.onSideA ? call.options.sideB : call.options.sideA;
        EXPECT_EQ(ours.graphic, graphics[0]);
        EXPECT_EQ(ours.state, 1);
        EXPECT_EQ(other.graphic, nullptr);
        EXPECT_EQ(other.state, 0);
        cad.With([](Model& model) {
            // Two writes and no more: 5 before the place call, then the user's 7 again.
            EXPECT_EQ(model.applicationSettingWrites, (std::vector<std::int32_t>{5, 7}));
            EXPECT_EQ(model.applicationSetting, 7);
        });
        link.reset();
    }
}

TEST_F(LiveLinkPlaceGraphic, TheCadIsAskedStepByStepAndGivenBackItsLayerAndSettingLast)
{
    // The document's layer is not the active one; of its two graphic entities the other side shows
    // the first, not the second; the drawing has no graphic of the document yet.
    cad.With([](Model& model) {
        model = DesignDrawing();
        LayerNamed(model, "Lid")->identifier = "{DESIGN}";
        LayerNamed(model, "Lid")->entities = {CutLine(), GraphicEntity(1, 1), GraphicEntity(1, 0)};
    });
    ConnectWithDocument(Design("{DESIGN}"));
    // Marks the end of the log after connecting, so the steps compared below belong to the update.
    const std::size_t mark = cad.CallLogSize();

    UpdateAndSettle();

    const std::vector<Step> steps = StepsOf(cad.Calls(), mark);
    // Finds the given call of an operation, or the end of the list when it was not made. That is
    // why both results are asserted before they bound a range.
    const auto at = [&](Operation operation, int nth) {
        return std::find_if(steps.begin(), steps.end(),
                            [&](const Step& step) { return step.operation == operation && step.nth == nth; });
    };
    const auto begun = at(Operation::CadApplication_raw_BeginUpdate, 1);
    // The first write of the active layer switches to the document's layer, the second goes back
    // to the user's, which closes the range to compare.
    const auto layerBack = at(Operation::CadDrawing_put_ActiveLayer, 2);
    ASSERT_NE(begun, steps.end());
    ASSERT_NE(layerBack, steps.end()) << "the user's layer is made active again";
    // Reading one item takes these four calls. The count is asked again for each index, so it
    // leads every group, and it comes once more after the last item to end the scan.
    const std::vector<Operation> entity = {Operation::CadLayerItems_get_Count,
                                           Operation::CadLayerItems_get_Item,
                                           Operation::CadLayerItem_get_Entity, Operation::CadEntity_get_Type};
    // The layer is switched before anything else because clearing and placing both go through the
    // drawing's active layer; with the user's layer still active, they would work on the wrong
    // one.
    std::vector<Operation> expected = {
        // the drawing, and the document's layer made active in place of the user's
        Operation::CadApplication_get_ActiveDrawing, Operation::CadDrawing_get_ActiveLayer,
        Operation::CadDrawing_put_ActiveLayer,
        // no graphic of the document among the drawing's: one is added
        Operation::CadDrawing_get_Graphics, Operation::CadGraphics_get_Count,
        Operation::CadApplication_get_SettingsFactory, Operation::CadSettingsFactory_raw_CreateImportSettings,
        Operation::CadImportSettings_put_First, Operation::CadImportSettings_put_Second,
        Operation::CadImportSettings_put_Fourth, Operation::CadImportSettings_put_Third,
        Operation::CadGraphics_raw_Add,
        // the layer cleared: the line left alone
        Operation::CadDrawing_get_ActiveLayer, Operation::CadLayer_get_Contents,
        Operation::CadLayerContents_get_Items};
    expected.insert(expected.end(), entity.begin(), entity.end());
    // shown on the other side: hidden on ours
    expected.insert(expected.end(), entity.begin(), entity.end());
    // The other side is read first, since its state decides the entity's fate. It is 1 here, so
    // our side is switched off and the entity stays.
    expected.insert(expected.end(),
                    {Operation::IUnknown_QueryInterface, Operation::CadGraphicEntity_get_SideB,
                     Operation::CadGraphicSide_get_State, Operation::CadGraphicEntity_get_SideA,
                     Operation::CadGraphicSide_put_State});
    // not shown on the other side: deleted once the scan is done
    expected.insert(expected.end(), entity.begin(), entity.end());
    // The other side is 0 here, so the entity is kept for deletion. Deleting it during the scan
    // would shift the later indexes and skip an item.
    expected.insert(expected.end(),
                    {Operation::IUnknown_QueryInterface, Operation::CadGraphicEntity_get_SideB,
                     Operation::CadGraphicSide_get_State, Operation::CadLayerItems_get_Count,
                     Operation::CadEntity_raw_Delete,
                     // the options: our side the graphic, shown, the other side hidden, then the values
                     Operation::CadApplication_get_SettingsFactory,
                     Operation::CadSettingsFactory_raw_CreatePlacementOptions,
                     Operation::CadPlacementOptions_get_SideA, Operation::CadGraphicSide_put_Graphic,
                     Operation::CadGraphicSide_put_State, Operation::CadPlacementOptions_get_SideB,
                     Operation::CadGraphicSide_put_State, Operation::CadPlacementOptions_put_Second,
                     Operation::CadPlacementOptions_put_First, Operation::CadPlacementOptions_put_Third,
                     // the place call inside the placing setting, then the user's setting and layer back
                     Operation::CadApplication_get_ApplicationSetting,
                     Operation::CadApplicationSetting_get_Value, Operation::CadApplicationSetting_put_Value,
                     Operation::CadDrawing_get_ActiveLayer, Operation::CadLayer_get_Placer,
                     Operation::CadLayerPlacer_raw_Place, Operation::CadApplicationSetting_put_Value,
                     Operation::CadDrawing_put_ActiveLayer});
    // The range starts after the begin call and includes the layer's return. Names are compared so
    // that a difference can be read in the failure message.
    EXPECT_EQ(NamesOf(std::vector<Step>(begun + 1, layerBack + 1)), NamesOf(expected));
}

TEST_F(LiveLinkPlaceGraphic, TheGraphicQualityChoosesTheImportQuality)
{
    struct Case {
        ai_int32 quality;
        std::int32_t importQuality;
    };
    // The four choices 0 to 3 become 1 to 4. Values outside them, such as 7 or -1, fall back to
    // the lowest quality, 1.
    for (const Case& c : std::vector<Case>{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {7, 1}, {-1, 1}}) {
        SCOPED_TRACE(c.quality);
        cad.With([](Model& model) { model = DesignDrawing(); });
        preferences.liveLinkGraphicQuality = c.quality;
        DesignInfo* record = Design();
        ConnectWithDocument(record);

        UpdateAndSettle();

        const std::vector<std::shared_ptr<kestrocad::Graphic>> graphics = Graphics();
        ASSERT_EQ(graphics.size(), 1u);
        // The third setting carries the quality and is written last, after the fourth; the other
        // values do not depend on the choice.
        EXPECT_EQ(graphics[0]->importSettings, (Writes{{1, 0}, {2, 1}, {4, 0}, {3, c.importQuality}}));
        EXPECT_TRUE(record->hasPlacedQuality);
        // The record keeps the choice itself and not the converted value: 7 stays 7 although the
        // import used 1. The next update can then compare it with the preference directly.
        EXPECT_EQ(record->placedQuality, c.quality);
        link.reset();
    }
}

TEST_F(LiveLinkPlaceGraphic, TheCacheAndTheDrawingsGraphicsDecideWhatIsAddedAndPlaced)
{
    // The rectangle of the letter document, as the cache holds it.
    const std::vector<double> placed = {-26, 586, 776, -16};
    // An empty cache stands for a record without a placement, and the quality is separate because
    // either can be missing.
    struct Case {
        const char* name;
        std::vector<double> cache;             // none: a new record
        std::optional<ai_int32> cachedQuality; // the request's is 2
        std::vector<std::int32_t> matches;     // graphics with the document's path, by status
        std::vector<std::string> others;       // paths of other graphics, before them
        bool added;
        int placedWith; // the graphic placed, by its index in the drawing; -1: none
    };
    // A graphic is added when none matches or the quality is new or unknown, even if a matching
    // one is there. Otherwise one is placed again when the rectangle differs or any match has
    // status 0. The last match is the one used: with statuses 0 and 1 the first asks for placing,
    // yet index 1 is placed. An added graphic goes to the end, so with one already there it has
    // index 1.
    const std::vector<Case> cases = {
        {"nothing changed", placed, 2, {1}, {}, false, -1},
        {"the graphic must be placed again", placed, 2, {0}, {}, false, 0},
        {"the position changed", {-25, 586, 776, -16}, 2, {1}, {}, false, 0},
        {"the quality changed", placed, 1, {1}, {}, true, 1},
        {"a new record, the graphic there", {}, std::nullopt, {1}, {}, true, 1},
        {"no graphic of the document yet", placed, 2, {}, {}, true, 0},
        {"two graphics of the document, moved", {-25, 586, 776, -16}, 2, {1, 1}, {}, false, 1},
        {"the earlier of two must be placed again", placed, 2, {0, 1}, {}, false, 1},
        {"another file's graphic only", placed, 2, {}, {"C:\\Other.pdf"}, true, 1},
    };
    preferences.liveLinkGraphicQuality = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad.With([](Model& model) { model = DesignDrawing(); });
        DesignInfo* record = Design();
        const std::string path = ConnectWithDocument(record);
        // Set after connecting and before the update, so the update is the first to compare with
        // these values.
        record->hasPlacement = !c.cache.empty();
        if (record->hasPlacement) {
            std::copy(c.cache.begin(), c.cache.end(), record->placement);
        }
        record->hasPlacedQuality = c.cachedQuality.has_value();
        record->placedQuality = c.cachedQuality.value_or(0);
        cad.With([&](Model& model) {
            for (const std::string& other : c.others) {
                model.activeDrawing->graphics.push_back(Graphic(other));
            }
            // Matches follow the other graphics, so the index a row expects counts those others
            // first.
            for (const std::int32_t status : c.matches) {
                model.activeDrawing->graphics.push_back(Graphic(path, status));
            }
        });
        const std::vector<std::shared_ptr<kestrocad::Graphic>> before = Graphics();

        UpdateAndSettle();

        EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{});
        const std::vector<std::shared_ptr<kestrocad::Graphic>> after = Graphics();
        EXPECT_EQ(after.size(), before.size() + (c.added ? 1 : 0));
        const std::vector<kestrocad::PlaceCall> calls = PlaceCalls();
        // With nothing to place, the layer is not cleared either, so no entity is deleted.
        if (c.placedWith < 0) {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(cad.CallCount(Operation::CadEntity_raw_Delete), 0);
        } else {
            ASSERT_EQ(calls.size(), 1u);
            // Side A is ours in these cases. The checked access reports an index beyond the list
            // instead of reading past it.
            EXPECT_EQ(calls[0].options.sideA.graphic, after.at(static_cast<std::size_t>(c.placedWith)));
        }
        EXPECT_EQ(Cache(*record), placed) << "the cache holds the rectangle of this update";
        EXPECT_TRUE(record->hasPlacedQuality);
        // The quality is recorded with an add and otherwise left as it was. The -1 matches no
        // row's quality, so a row with neither an add nor a cached quality would fail.
        EXPECT_EQ(record->placedQuality, c.added ? 2 : c.cachedQuality.value_or(-1));
        link.reset();
    }
}

TEST_F(LiveLinkPlaceGraphic, AGraphicMatchesOnlyByTheWholePathInItsLettersAndAsAFileGraphic)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the variants have to be lambdas without captures.
        std::string (*variant)(std::string);
        std::int16_t kind;
    };
    const std::vector<Case> cases = {
        {"the path in capitals",
         [](std::string path) {
             for (char& c : path) {
                 // The cast to unsigned char is needed because toupper is undefined for negative
                 // values, which a plain char gives for letters outside ASCII.
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             }
             return path;
         },
         0},
        {"the path with a trailing space", [](std::string path) { return path + " "; }, 0},
        {"the path of a graphic of another kind", [](std::string path) { return path; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad.With([](Model& model) { model = DesignDrawing(); });
        DesignInfo* record = Design();
        const std::string path = ConnectWithDocument(record);
        // The rectangle is already cached and a quality is marked as known, so neither is missing
        // and the graphic's path and kind are what the case turns on.
        record->hasPlacement = true;
        // The temporary list lives until the end of this statement, which is long enough for the
        // copy.
        std::copy_n(std::vector<double>{-26, 586, 776, -16}.begin(), 4, record->placement);
        record->hasPlacedQuality = true;
        cad.With(
            [&](Model& model) { model.activeDrawing->graphics = {Graphic(c.variant(path), 1, c.kind)}; });

        UpdateAndSettle();

        const std::vector<std::shared_ptr<kestrocad::Graphic>> graphics = Graphics();
        ASSERT_EQ(graphics.size(), 2u) << "no match: a graphic is added";
        ASSERT_EQ(PlaceCalls().size(), 1u);
        // Index 0 is the graphic that failed to match; the one placed is the newly added one
        // behind it.
        EXPECT_EQ(PlaceCalls()[0].options.sideA.graphic, graphics[1]);
        link.reset();
    }
}

TEST_F(LiveLinkPlaceGraphic, GraphicEntitiesLeaveOurSideAndGoWhenTheOtherSideDoesNotShowThem)
{
    struct Case {
        const char* name;
        ai_int32 visible; // the design is made outside
        bool ourSideIsA;
    };
    for (const Case& c :
         std::vector<Case>{{"faces agreeing", kOutside, true}, {"faces not agreeing", kInside, false}}) {
        SCOPED_TRACE(c.name);
        // One entity of each kind; "other" is the side that is not ours.
        const auto entity = [&](std::int32_t ours, std::int32_t other) {
            // The arguments are swapped when side B is ours, so the entities below can be
            // described once for both rows.
            return c.ourSideIsA ? GraphicEntity(ours, other) : GraphicEntity(other, ours);
        };
        const std::shared_ptr<kestrocad::Entity> shownOnTheOther = entity(1, 1);
        const std::shared_ptr<kestrocad::Entity> hiddenOnTheOther = entity(1, 0);
        // State 2 is neither shown nor hidden. Because only 1 on the other side saves an entity,
        // this one is deleted too.
        const std::shared_ptr<kestrocad::Entity> otherState = entity(1, 2);
        const std::shared_ptr<kestrocad::Entity> line = CutLine();
        cad.With([&](Model& model) {
            model = DesignDrawing();
            LayerNamed(model, "Main")->entities = {line, shownOnTheOther, hiddenOnTheOther, otherState};
        });
        ConnectWithDocument(Design("{MAIN}", c.visible));
        // The call count runs on across the rows, so each row measures from its own start.
        const int deletes = cad.CallCount(Operation::CadEntity_raw_Delete);

        UpdateAndSettle();

        cad.With([&](Model& model) {
            const auto& entities = LayerNamed(model, "Main")->entities;
            // Four entities, less the hidden one and the one in state 2, plus the placed graphic
            // make three. The survivors keep their order.
            ASSERT_EQ(entities.size(), 3u) << "two deleted, the placed graphic added";
            EXPECT_EQ(entities[0], line) << "entities of other types stay as they were";
            EXPECT_EQ(entities[0]->type, 1);
            EXPECT_EQ(entities[1], shownOnTheOther);
            const auto& ours = c.ourSideIsA ? shownOnTheOther->sideA : shownOnTheOther->sideB;
            const auto& other = c.ourSideIsA ? shownOnTheOther->sideB : shownOnTheOther->sideA;
            // The entity is kept for the other side's sake: our side goes from 1 to 0 while the
            // other stays 1.
            EXPECT_EQ(ours.state, 0);
            EXPECT_EQ(other.state, 1);
            EXPECT_EQ(entities[2]->type, 8) << "the placed graphic";
            EXPECT_EQ((c.ourSideIsA ? entities[2]->sideA : entities[2]->sideB).state, 1);
        });
        EXPECT_EQ(cad.CallCount(Operation::CadEntity_raw_Delete) - deletes, 2);
        link.reset();
    }
}

TEST_F(LiveLinkPlaceGraphic, AFailedPlacementDropsTheLinkAndPutsTheUsersLayerAndSettingBack)
{
    // The arrangement gets the record and the CAD server, because a row spoils either the design's
    // corners or one call.
    struct Case {
        const char* name;
        void (*arrange)(DesignInfo&, kestrocad::KestroCad&);
        std::vector<std::int32_t> settingWrites;
        bool cached; // the rectangle was worked out and kept, and the graphic's quality with its add
    };
    // The rows follow the placement's progress. A bad corner stops it before the rectangle is
    // known, so nothing is cached. A failed add comes after rectangle and quality were recorded
    // but before the setting is touched. A failed place call or a missing placer comes after the
    // setting became 5, so the 7 has to be written back.
    const std::vector<Case> cases = {
        {"a corner without a number",
         [](DesignInfo& record, kestrocad::KestroCad&) { record.bottomLeft = "No data to display"; },
         {},
         false},
        {"an empty corner",
         [](DesignInfo& record, kestrocad::KestroCad&) { record.topRight.clear(); },
         {},
         false},
        {"the add failing",
         [](DesignInfo&, kestrocad::KestroCad& server) {
             server.FailCall(Operation::CadGraphics_raw_Add, 1, E_FAIL);
         },
         {},
         true},
        {"the place call failing",
         [](DesignInfo&, kestrocad::KestroCad& server) {
             server.FailCall(Operation::CadLayerPlacer_raw_Place, 1, E_FAIL);
         },
         {5, 7},
         true},
        {"no placer",
         [](DesignInfo&, kestrocad::KestroCad& server) {
             server.ReturnNull(Operation::CadLayer_get_Placer, 1);
         },
         {5, 7},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad.With([](Model& model) {
            model = DesignDrawing();
            model.applicationSetting = 7;
            // The document's layer is not the active one, so the placement makes it active.
            LayerNamed(model, "Lid")->identifier = "{DESIGN}";
        });
        DesignInfo* record = Design("{DESIGN}");
        ConnectWithDocument(record);
        // Arranged after connecting, so that the failure meets the update and not the connection.
        c.arrange(*record, cad);

        UpdateAndSettle();

        EXPECT_EQ(ErrorAlerts(), std::vector<std::string>{}) << "nobody waits for the placement";
        const LinkStatus status = Read();
        // The failure is not shown to the user; it is seen in the link having dropped itself.
        EXPECT_EQ(status.state, LiveLinkState::Disconnected);
        EXPECT_FALSE(status.running);
        cad.With([&](Model& model) {
            EXPECT_EQ(model.activeDrawing->activeLayer, LayerNamed(model, "Main")) << "the user's layer";
            EXPECT_EQ(model.applicationSetting, 7);
            // An empty list means the setting was never touched, which is stricter than finding
            // the 7 unchanged above.
            EXPECT_EQ(model.applicationSettingWrites, c.settingWrites);
            // The begun update has to be ended on the failing path as well, and once. The model is
            // new for each row, so the count starts from zero.
            EXPECT_EQ(model.updatesEnded, 1) << "the sequence is closed";
        });
        // Checked while the link object still exists: dropping the link has to release the CAD
        // references by itself, without waiting for the destructor.
        EXPECT_EQ(cad.OutstandingReferences(), 0) << cad.Outstanding();
        // What was done before the failure stays done: the next save compares with this rectangle.
        EXPECT_EQ(record->hasPlacement, c.cached);
        const std::vector<double> kept = {-26, 586, 776, -16};
        // A record whose rectangle was never worked out still holds four zeros.
        EXPECT_EQ(Cache(*record), c.cached ? kept : std::vector<double>(4, 0.0));
        EXPECT_EQ(record->hasPlacedQuality, c.cached);
        link.reset();
    }
}

} // namespace
