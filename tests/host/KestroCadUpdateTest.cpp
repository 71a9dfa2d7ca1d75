// The parts of the simulated Kestro CAD that an update of a drawing uses: settings objects that
// record what is written into them, graphics added from files, the placer, graphic entities with
// their sides and their deletion, the application setting, and the 3D references that take
// graphic settings.
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "ComTestObjects.h"
#include "KestroCadWorld.h"
#include "WindowsStandIn/BstrAccounting.h"

namespace {

using cadtest::Connect;
using cadtest::Utf8;
using comtest::Raised;
using kestrocad::Model;
using kestrocad::Writes;

// Runs the steps of a drawing update through the COM wrappers, then checks the simulator's model
// for what arrived. SetUp connects and keeps the application, its active drawing and the settings
// factory. The tests call through these and then open the model with cad.With. A Writes value
// lists pairs of property number and written value in call order, so AddGraphic's PutFourth before
// PutThird shows as {4, 0}, {3, 3}. TearDown has to drop the kept pointers before the base class
// counts references.
class KestroCadUpdate : public cadtest::CadTest {
protected:
    void SetUp() override
    {
        // The base class starts the CAD and initialises COM, and Connect needs both.
        CadTest::SetUp();
        // 7 differs from the 5 written during placing, so a restored setting can be told from one
        // left changed.
        cad.With([](Model& model) { model.applicationSetting = 7; });
        application = Connect();
        ASSERT_TRUE(application);
        drawing = application->GetActiveDrawing();
        factory = application->GetSettingsFactory();
    }
    void TearDown() override
    {
        // The members outlive TearDown, so they are cleared by hand. Otherwise the base class
        // would count them as outstanding, and they would be released only after CoUninitialize.
        application = nullptr;
        drawing = nullptr;
        factory = nullptr;
        CadTest::TearDown();
        EXPECT_EQ(winsim::LiveBstrCount(), bstrsBefore);
    }

    // A graphic added as Live Link adds one, with import quality 3.
    CadGraphicPtr AddGraphic(const std::string& path)
    {
        CadImportSettingsPtr import = factory->CreateImportSettings();
        import->PutFirst(0);
        import->PutSecond(1);
        import->PutFourth(0);
        import->PutThird(3);
        // With false the _bstr_t takes over the new BSTR instead of copying it, and frees it at
        // the end of the statement. A copy would leave the first string behind and upset the BSTR
        // count in TearDown.
        return drawing->GetGraphics()->Add(_bstr_t(cadtest::Bstr(path), false), 0, import);
    }

    // Taken while the fixture is constructed, before SetUp makes its first string.
    const int bstrsBefore = winsim::LiveBstrCount();
    CadApplicationPtr application;
    CadDrawingPtr drawing;
    CadSettingsFactoryPtr factory;
};

TEST_F(KestroCadUpdate, PlacingAGraphicRecordsEveryValueInTheOrderWritten)
{
    CadGraphicPtr graphic = AddGraphic("C:\\Work\\Box - Main - Outside.pdf");
    EXPECT_EQ(graphic->GetKind(), 0);
    EXPECT_EQ(graphic->GetStatus(), 1);
    EXPECT_EQ(Utf8(graphic->GetFilePath()), "C:\\Work\\Box - Main - Outside.pdf");
    EXPECT_EQ(drawing->GetGraphics()->GetCount(), 1);

    CadPlacementOptionsPtr options = factory->CreatePlacementOptions();
    options->GetSideA()->PutGraphic(graphic);
    options->GetSideA()->PutState(1);
    options->GetSideB()->PutState(0);
    options->PutSecond(0);
    options->PutFirst(3);
    options->PutThird(1);

    CadApplicationSettingPtr setting = application->GetApplicationSetting();
    // Reads the 7 from SetUp. Writing 5 and later putting 7 back gives the recorded writes {5, 7}
    // checked below.
    const LONG saved = setting->GetValue();
    setting->PutValue(5);
    application->BeginUpdate();
    CadLayerPtr layer = drawing->GetActiveLayer();
    // The four numbers are x, y, width and height, not two corners.
    IUnknownPtr placed = layer->GetPlacer()->Place(-26, -16, 612, 792, options);
    EXPECT_TRUE(placed);
    placed = nullptr;
    application->EndUpdate();
    setting->PutValue(saved);

    cad.With([](Model& model) {
        EXPECT_EQ(model.importSettings.size(), 1u);
        EXPECT_EQ(*model.importSettings[0], (Writes{{1, 0}, {2, 1}, {4, 0}, {3, 3}}));
        const kestrocad::Graphic& added = *model.activeDrawing->graphics.at(0);
        EXPECT_EQ(added.importSettings, (Writes{{1, 0}, {2, 1}, {4, 0}, {3, 3}}));
        EXPECT_EQ(added.addFlags, 0);

        const kestrocad::Layer& main = *model.activeDrawing->layers[0];
        ASSERT_EQ(main.placeCalls.size(), 1u);
        const kestrocad::PlaceCall& call = main.placeCalls[0];
        EXPECT_EQ((std::vector<double>{call.x, call.y, call.width, call.height}),
                  (std::vector<double>{-26, -16, 612, 792}));
        // PutSecond, PutFirst and PutThird ran in that order, so the numbers read 2, 1, 3. Sorting
        // them would lose what is tested.
        EXPECT_EQ(call.options.writes, (Writes{{2, 0}, {1, 3}, {3, 1}}));
        EXPECT_EQ(call.options.sideA.graphic, model.activeDrawing->graphics[0]);
        EXPECT_EQ(call.options.sideA.state, 1);
        // Side B was given a state but no graphic.
        EXPECT_EQ(call.options.sideB.graphic, nullptr);
        // The call keeps the setting as it was while placing, 5, although the model is back at 7
        // by now.
        EXPECT_EQ(call.applicationSetting, 5);
        EXPECT_TRUE(call.inUpdate);
        EXPECT_EQ(model.applicationSetting, 7);
        EXPECT_EQ(model.applicationSettingWrites, (std::vector<std::int32_t>{5, 7}));

        ASSERT_EQ(main.entities.size(), 3u) << "the placed graphic is an entity of the layer";
        // Index 2 follows the two lines that BoxDrawing puts on the layer.
        EXPECT_EQ(main.entities[2]->type, 8);
        EXPECT_EQ(main.entities[2]->sideA.graphic, model.activeDrawing->graphics[0]);
    });
}

TEST_F(KestroCadUpdate, GraphicEntitiesOfferTheirSidesAndEntitiesCanBeDeleted)
{
    cad.With([](Model& model) {
        auto graphicEntity = std::make_shared<kestrocad::Entity>();
        graphicEntity->type = 8;
        graphicEntity->sideB.state = 1;
        model.activeDrawing->layers[0]->entities.push_back(graphicEntity);
    });
    CadLayerItemsPtr items = drawing->GetActiveLayer()->GetContents()->GetItems();
    ASSERT_EQ(items->GetCount(), 3);
    // Items count from 1 while the model's vectors count from 0: item 1 is the cut line, item 3
    // the entity pushed above.
    CadEntityPtr line = items->GetItem(1)->GetEntity();
    CadEntityPtr shown = items->GetItem(3)->GetEntity();
    EXPECT_EQ(line->GetType(), 1);
    // Constructing the smart pointer from another interface queries for its own, and leaves it
    // null when the object does not offer it.
    EXPECT_FALSE(CadGraphicEntityPtr(line)) << "only a graphic entity offers its sides";
    CadGraphicEntityPtr graphicEntity(shown);
    ASSERT_TRUE(graphicEntity);
    EXPECT_EQ(graphicEntity->GetSideB()->GetState(), 1);
    graphicEntity->GetSideA()->PutState(0);

    line->Delete();
    EXPECT_EQ(items->GetCount(), 2) << "the collection sees the deletion";
    EXPECT_EQ(Raised([&] { line->Delete(); }), E_FAIL) << "deleted already";
    cad.With([](Model& model) {
        const auto& entities = model.activeDrawing->layers[0]->entities;
        ASSERT_EQ(entities.size(), 2u);
        EXPECT_EQ(entities[0]->lineKind, "Crease");
        // Deleting the cut line moved the rest down by one, so the graphic entity is now at index
        // 1 and shows the state written through side A.
        EXPECT_EQ(entities[1]->sideA.state, 0);
    });
}

TEST_F(KestroCadUpdate, AddingAGraphicCanRequireItsFileOnDisk)
{
    const std::filesystem::path folder = cadtest::OwnTemporaryFolder("kestrocad-add");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // graphic is added.
    std::ofstream(folder / "placed.pdf") << "%PDF-1.7\n";
    cad.With([](Model& model) { model.graphicFilesMustExist = true; });

    struct Case {
        std::string path;
        HRESULT expected;
    };
    // Either separator before the file name is accepted. A folder counts as a missing file, with
    // the same error 2 as a path that does not exist.
    for (const Case& c : std::vector<Case>{
             {folder.string() + "\\placed.pdf", S_OK},
             {folder.string() + "/placed.pdf", S_OK},
             {folder.string() + "\\missing.pdf", HRESULT_FROM_WIN32(2)},
             {"C:\\Work\\placed.pdf", HRESULT_FROM_WIN32(2)},
             {folder.string(), HRESULT_FROM_WIN32(2)},
         }) {
        EXPECT_EQ(Raised([&] { AddGraphic(c.path); }), c.expected) << c.path;
    }
    // Only the first two cases succeed, so the three refused ones left nothing in the collection.
    EXPECT_EQ(drawing->GetGraphics()->GetCount(), 2);
    std::filesystem::remove_all(folder);
}

TEST_F(KestroCadUpdate, LayerReferencesTakeTheSharedGraphicSettings)
{
    // Item 3 is the model's layers[2], the 3D view.
    CadLayerPtr view = drawing->GetLayers()->GetItem(3);
    EXPECT_EQ(Utf8(view->GetType()), "THREE_D");
    EXPECT_FALSE(drawing->GetActiveLayer()->GetContents3D()) << "a 2D layer has no 3D contents";

    Cad3DGraphicSettingsPtr settings = factory->Create3DOptions()->GetGraphicSettings();
    settings->PutFirst(0);
    settings->PutThird(1);
    settings->PutSecond(0);
    settings->PutFourth(0);
    settings->PutFifth(2);

    Cad3DItemsPtr items = view->GetContents3D()->GetItems();
    ASSERT_EQ(items->GetCount(), 3);
    Cad3DContentPtr reference = items->GetItem(1)->GetContent();
    Cad3DContentPtr other = items->GetItem(2)->GetContent();
    EXPECT_FALSE(items->GetItem(3)->GetContent()) << "an item without content";
    EXPECT_EQ(reference->GetKind(), 0);
    EXPECT_EQ(other->GetKind(), 1);
    // A content of kind 1 is no layer reference, so the query for that interface gives null.
    EXPECT_FALSE(Cad3DLayerReferencePtr(other));
    Cad3DLayerReferencePtr layerReference(reference);
    ASSERT_TRUE(layerReference);
    EXPECT_EQ(Utf8(layerReference->GetLayerIdentifier()), "{MAIN}");
    layerReference->ApplyGraphicSettings(settings);

    cad.With([](Model& model) {
        ASSERT_EQ(model.graphicSettings3D.size(), 1u);
        EXPECT_EQ(*model.graphicSettings3D[0], (Writes{{1, 0}, {3, 1}, {2, 0}, {4, 0}, {5, 2}}));
        const auto& applied = (*model.activeDrawing->layers[2]->contents3D)[0]->appliedSettings;
        ASSERT_EQ(applied.size(), 1u);
        // Compares pointers, not values: an equal copy of the settings would fail here.
        EXPECT_EQ(applied[0], model.graphicSettings3D[0]) << "the settings object itself, shared";
    });
}

} // namespace
