// The CAD automation interface keeps every operation at its position in the server's order: the
// server and the plug-in are built apart on the real platform, so a reordered method would call the
// wrong operation. Positions are read from the member pointers as the Itanium C++ ABI lays them out
// (a virtual member's pointer is 1 + its byte offset in the vtable).
#include <cstddef>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "livelink/CadAutomationWrappers.h"

namespace {

// Turns a pointer to a virtual member function into its index in the vtable. It works for virtual
// methods only: for a non-virtual one the first word is the function's address, and the result
// would be meaningless. An overloaded method cannot be passed by its bare name either, because the
// template could not tell which overload is meant.
template <typename Method> std::ptrdiff_t SlotOf(Method method)
{
    // Guards the copy below. Under an ABI whose member pointers are not two words wide, the build
    // stops here instead of the test reading bytes that are not there or mean something else.
    static_assert(sizeof(Method) == 2 * sizeof(std::ptrdiff_t));
    // The first word describes the function; the second is the adjustment to the object pointer,
    // which the slot does not depend on.
    std::ptrdiff_t parts[2];
    // The language has no cast from a member function pointer to an integer, so the representation
    // is copied out.
    std::memcpy(parts, &method, sizeof parts);
    // With 8-byte pointers, the method in slot 8 lies at byte offset 64 and is stored as 65, and
    // (65 - 1) / 8 gives 8 back. The cast keeps the division signed, as sizeof alone would turn it
    // unsigned.
    return (parts[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// Compares each listed method with a position written out by hand, so a change to the declarations
// cannot quietly change the expectation too. Swapping get_Name and get_Layers in CadDrawing, for
// instance, would yield 4 and 3 where 3 and 4 are expected. A method appended to an interface
// disturbs no existing row and goes unchecked until it gets a row of its own.
TEST(CadAutomationLayout, EveryOperationSitsAtItsPositionAfterIUnknown)
{
    struct Case {
        // Used only in the failure message. Nothing ties it to the member pointer beside it, so
        // the two have to be kept in step by hand.
        const char* operation;
        std::ptrdiff_t slot;
        std::ptrdiff_t expected;
    };
    // Numbering starts again at 3 for each interface, because the three IUnknown methods fill
    // slots 0 to 2. This also holds for CadGraphicEntity and Cad3DLayerReference: their first
    // methods sit at 3, not behind those of CadEntity or Cad3DContent. Deriving them from those
    // interfaces would push their methods down and break these rows.
    for (const Case& c : std::vector<Case>{
             {"IUnknown::QueryInterface", SlotOf(&IUnknown::QueryInterface), 0},
             {"IUnknown::AddRef", SlotOf(&IUnknown::AddRef), 1},
             {"IUnknown::Release", SlotOf(&IUnknown::Release), 2},
             {"CadApplication::get_ActiveDatabase", SlotOf(&CadApplication::get_ActiveDatabase), 3},
             {"CadApplication::get_ActiveDrawing", SlotOf(&CadApplication::get_ActiveDrawing), 4},
             {"CadApplication::get_ApplicationInfo", SlotOf(&CadApplication::get_ApplicationInfo), 5},
             {"CadApplication::get_SettingsFactory", SlotOf(&CadApplication::get_SettingsFactory), 6},
             {"CadApplication::get_ApplicationSetting", SlotOf(&CadApplication::get_ApplicationSetting), 7},
             {"CadApplication::raw_BeginUpdate", SlotOf(&CadApplication::raw_BeginUpdate), 8},
             {"CadApplication::raw_EndUpdate", SlotOf(&CadApplication::raw_EndUpdate), 9},
             {"CadApplicationInfo::get_Version", SlotOf(&CadApplicationInfo::get_Version), 3},
             {"CadVersion::get_Major", SlotOf(&CadVersion::get_Major), 3},
             {"CadVersion::get_Minor", SlotOf(&CadVersion::get_Minor), 4},
             {"CadVersion::get_Revision", SlotOf(&CadVersion::get_Revision), 5},
             {"CadVersion::get_Build", SlotOf(&CadVersion::get_Build), 6},
             {"CadDatabase::raw_GetMasterToolSetting", SlotOf(&CadDatabase::raw_GetMasterToolSetting), 3},
             {"CadMasterToolSetting::get_Kind", SlotOf(&CadMasterToolSetting::get_Kind), 3},
             {"CadDrawing::get_Name", SlotOf(&CadDrawing::get_Name), 3},
             {"CadDrawing::get_Layers", SlotOf(&CadDrawing::get_Layers), 4},
             {"CadDrawing::get_ActiveLayer", SlotOf(&CadDrawing::get_ActiveLayer), 5},
             {"CadDrawing::put_ActiveLayer", SlotOf(&CadDrawing::put_ActiveLayer), 6},
             {"CadDrawing::get_View", SlotOf(&CadDrawing::get_View), 7},
             {"CadDrawing::get_Graphics", SlotOf(&CadDrawing::get_Graphics), 8},
             {"CadDrawingView::get_Face", SlotOf(&CadDrawingView::get_Face), 3},
             {"CadLayers::get_Count", SlotOf(&CadLayers::get_Count), 3},
             {"CadLayers::get_Item", SlotOf(&CadLayers::get_Item), 4},
             {"CadLayer::get_Type", SlotOf(&CadLayer::get_Type), 3},
             {"CadLayer::get_Entities", SlotOf(&CadLayer::get_Entities), 4},
             {"CadLayer::get_Contents", SlotOf(&CadLayer::get_Contents), 5},
             {"CadLayer::get_Placer", SlotOf(&CadLayer::get_Placer), 6},
             {"CadLayer::get_Name", SlotOf(&CadLayer::get_Name), 7},
             {"CadLayer::raw_ExportPdf", SlotOf(&CadLayer::raw_ExportPdf), 8},
             {"CadLayer::get_Identifier", SlotOf(&CadLayer::get_Identifier), 9},
             {"CadLayer::get_Contents3D", SlotOf(&CadLayer::get_Contents3D), 10},
             {"CadEntities::get_Count", SlotOf(&CadEntities::get_Count), 3},
             {"CadLayerContents::get_Items", SlotOf(&CadLayerContents::get_Items), 3},
             {"CadLayerItems::get_Count", SlotOf(&CadLayerItems::get_Count), 3},
             {"CadLayerItems::get_Item", SlotOf(&CadLayerItems::get_Item), 4},
             {"CadLayerItem::get_Entity", SlotOf(&CadLayerItem::get_Entity), 3},
             {"CadEntity::get_Type", SlotOf(&CadEntity::get_Type), 3},
             {"CadEntity::raw_Delete", SlotOf(&CadEntity::raw_Delete), 4},
             {"CadGraphicEntity::get_SideA", SlotOf(&CadGraphicEntity::get_SideA), 3},
             {"CadGraphicEntity::get_SideB", SlotOf(&CadGraphicEntity::get_SideB), 4},
             {"CadGraphicSide::get_State", SlotOf(&CadGraphicSide::get_State), 3},
             {"CadGraphicSide::put_State", SlotOf(&CadGraphicSide::put_State), 4},
             {"CadGraphicSide::put_Graphic", SlotOf(&CadGraphicSide::put_Graphic), 5},
             {"CadLayerPlacer::raw_Place", SlotOf(&CadLayerPlacer::raw_Place), 3},
             {"CadGraphics::get_Count", SlotOf(&CadGraphics::get_Count), 3},
             {"CadGraphics::get_Item", SlotOf(&CadGraphics::get_Item), 4},
             {"CadGraphics::raw_Add", SlotOf(&CadGraphics::raw_Add), 5},
             {"CadGraphic::get_Kind", SlotOf(&CadGraphic::get_Kind), 3},
             {"CadGraphic::get_FilePath", SlotOf(&CadGraphic::get_FilePath), 4},
             {"CadGraphic::get_Status", SlotOf(&CadGraphic::get_Status), 5},
             {"CadSettingsFactory::raw_CreateImportSettings",
              SlotOf(&CadSettingsFactory::raw_CreateImportSettings), 3},
             {"CadSettingsFactory::raw_CreatePlacementOptions",
              SlotOf(&CadSettingsFactory::raw_CreatePlacementOptions), 4},
             {"CadSettingsFactory::raw_Create3DOptions", SlotOf(&CadSettingsFactory::raw_Create3DOptions), 5},
             {"CadImportSettings::put_First", SlotOf(&CadImportSettings::put_First), 3},
             {"CadImportSettings::put_Second", SlotOf(&CadImportSettings::put_Second), 4},
             {"CadImportSettings::put_Third", SlotOf(&CadImportSettings::put_Third), 5},
             {"CadImportSettings::put_Fourth", SlotOf(&CadImportSettings::put_Fourth), 6},
             {"CadPlacementOptions::get_SideA", SlotOf(&CadPlacementOptions::get_SideA), 3},
             {"CadPlacementOptions::get_SideB", SlotOf(&CadPlacementOptions::get_SideB), 4},
             {"CadPlacementOptions::put_First", SlotOf(&CadPlacementOptions::put_First), 5},
             {"CadPlacementOptions::put_Second", SlotOf(&CadPlacementOptions::put_Second), 6},
             {"CadPlacementOptions::put_Third", SlotOf(&CadPlacementOptions::put_Third), 7},
             {"CadApplicationSetting::get_Value", SlotOf(&CadApplicationSetting::get_Value), 3},
             {"CadApplicationSetting::put_Value", SlotOf(&CadApplicationSetting::put_Value), 4},
             {"Cad3DContents::get_Items", SlotOf(&Cad3DContents::get_Items), 3},
             {"Cad3DItems::get_Count", SlotOf(&Cad3DItems::get_Count), 3},
             {"Cad3DItems::get_Item", SlotOf(&Cad3DItems::get_Item), 4},
             {"Cad3DItem::get_Content", SlotOf(&Cad3DItem::get_Content), 3},
             {"Cad3DContent::get_Kind", SlotOf(&Cad3DContent::get_Kind), 3},
             {"Cad3DLayerReference::raw_ApplyGraphicSettings",
              SlotOf(&Cad3DLayerReference::raw_ApplyGraphicSettings), 3},
             {"Cad3DLayerReference::get_LayerIdentifier", SlotOf(&Cad3DLayerReference::get_LayerIdentifier),
              4},
             {"Cad3DOptions::get_GraphicSettings", SlotOf(&Cad3DOptions::get_GraphicSettings), 3},
             {"Cad3DGraphicSettings::put_First", SlotOf(&Cad3DGraphicSettings::put_First), 3},
             {"Cad3DGraphicSettings::put_Second", SlotOf(&Cad3DGraphicSettings::put_Second), 4},
             {"Cad3DGraphicSettings::put_Third", SlotOf(&Cad3DGraphicSettings::put_Third), 5},
             {"Cad3DGraphicSettings::put_Fourth", SlotOf(&Cad3DGraphicSettings::put_Fourth), 6},
             {"Cad3DGraphicSettings::put_Fifth", SlotOf(&Cad3DGraphicSettings::put_Fifth), 7},
         }) {
        // A failed expectation does not end the loop, so one run reports every method that moved.
        // A method inserted in the middle shifts all the later ones of its interface, which makes
        // the lowest failing slot the place to look first.
        EXPECT_EQ(c.slot, c.expected) << c.operation;
    }
}

// QueryInterface selects an interface by its identifier alone. If two shared one, a caller could
// receive a pointer to the other interface and call through the wrong vtable, even with every slot
// in order. The test shows only that the identifiers differ from each other, not that each has a
// particular value.
TEST(CadAutomationLayout, InterfaceIdsAreDistinct)
{
    // The list is kept by hand, so a new interface is covered only once its identifier is added.
    // IID_IUnknown is included so that no CAD interface can share the identifier of the base
    // interface.
    const std::vector<IID> ids = {
        IID_CadApplication,
        IID_CadApplicationInfo,
        IID_CadVersion,
        IID_CadDatabase,
        IID_CadMasterToolSetting,
        IID_CadDrawing,
        IID_CadDrawingView,
        IID_CadLayers,
        IID_CadLayer,
        IID_CadEntities,
        IID_CadLayerContents,
        IID_CadLayerItems,
        IID_CadLayerItem,
        IID_CadEntity,
        IID_CadGraphicEntity,
        IID_CadGraphicSide,
        IID_CadLayerPlacer,
        IID_CadGraphics,
        IID_CadGraphic,
        IID_CadSettingsFactory,
        IID_CadImportSettings,
        IID_CadPlacementOptions,
        IID_CadApplicationSetting,
        IID_Cad3DContents,
        IID_Cad3DItems,
        IID_Cad3DItem,
        IID_Cad3DContent,
        IID_Cad3DLayerReference,
        IID_Cad3DOptions,
        IID_Cad3DGraphicSettings,
        IID_IUnknown,
    };
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Starting behind i compares each pair once and no identifier with itself: the 31 entries
        // give 31 * 30 / 2 = 465 comparisons.
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            // The message shows zero-based positions in the list above, so "13 and 14" would mean
            // IID_CadEntity and IID_CadGraphicEntity.
            EXPECT_FALSE(IsEqualIID(ids[i], ids[j])) << i << " and " << j;
        }
    }
}

} // namespace
