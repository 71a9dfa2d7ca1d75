// Every operation the simulated CAD application serves, for fault injection and its call log: the
// methods of the automation interface by interface and name, the query for an interface, and the
// creation of the application by its class factory.
#pragma once

#include <cstddef>

namespace kestrocad {

// X(interface, method, hands out a pointer): the last column says whether the operation can be told
// to hand out null.
#define KESTROCAD_OPERATIONS(X)                                                                              \
    X(ClassFactory, CreateInstance, false)                                                                   \
    X(IUnknown, QueryInterface, false)                                                                       \
    X(CadApplication, get_ActiveDatabase, true)                                                              \
    X(CadApplication, get_ActiveDrawing, true)                                                               \
    X(CadApplication, get_ApplicationInfo, true)                                                             \
    X(CadApplication, get_SettingsFactory, true)                                                             \
    X(CadApplication, get_ApplicationSetting, true)                                                          \
    X(CadApplication, raw_BeginUpdate, false)                                                                \
    X(CadApplication, raw_EndUpdate, false)                                                                  \
    X(CadApplicationInfo, get_Version, true)                                                                 \
    X(CadVersion, get_Major, false)                                                                          \
    X(CadVersion, get_Minor, false)                                                                          \
    X(CadVersion, get_Revision, false)                                                                       \
    X(CadVersion, get_Build, false)                                                                          \
    X(CadDatabase, raw_GetMasterToolSetting, true)                                                           \
    X(CadMasterToolSetting, get_Kind, false)                                                                 \
    X(CadDrawing, get_Name, true)                                                                            \
    X(CadDrawing, get_Layers, true)                                                                          \
    X(CadDrawing, get_ActiveLayer, true)                                                                     \
    X(CadDrawing, put_ActiveLayer, false)                                                                    \
    X(CadDrawing, get_View, true)                                                                            \
    X(CadDrawing, get_Graphics, true)                                                                        \
    X(CadDrawingView, get_Face, false)                                                                       \
    X(CadLayers, get_Count, false)                                                                           \
    X(CadLayers, get_Item, true)                                                                             \
    X(CadLayer, get_Type, true)                                                                              \
    X(CadLayer, get_Entities, true)                                                                          \
    X(CadLayer, get_Contents, true)                                                                          \
    X(CadLayer, get_Placer, true)                                                                            \
    X(CadLayer, get_Name, true)                                                                              \
    X(CadLayer, raw_ExportPdf, false)                                                                        \
    X(CadLayer, get_Identifier, true)                                                                        \
    X(CadLayer, get_Contents3D, true)                                                                        \
    X(CadEntities, get_Count, false)                                                                         \
    X(CadLayerContents, get_Items, true)                                                                     \
    X(CadLayerItems, get_Count, false)                                                                       \
    X(CadLayerItems, get_Item, true)                                                                         \
    X(CadLayerItem, get_Entity, true)                                                                        \
    X(CadEntity, get_Type, false)                                                                            \
    X(CadEntity, raw_Delete, false)                                                                          \
    X(CadGraphicEntity, get_SideA, true)                                                                     \
    X(CadGraphicEntity, get_SideB, true)                                                                     \
    X(CadGraphicSide, get_State, false)                                                                      \
    X(CadGraphicSide, put_State, false)                                                                      \
    X(CadGraphicSide, put_Graphic, false)                                                                    \
    X(CadLayerPlacer, raw_Place, true)                                                                       \
    X(CadGraphics, get_Count, false)                                                                         \
    X(CadGraphics, get_Item, true)                                                                           \
    X(CadGraphics, raw_Add, true)                                                                            \
    X(CadGraphic, get_Kind, false)                                                                           \
    X(CadGraphic, get_FilePath, true)                                                                        \
    X(CadGraphic, get_Status, false)                                                                         \
    X(CadSettingsFactory, raw_CreateImportSettings, true)                                                    \
    X(CadSettingsFactory, raw_CreatePlacementOptions, true)                                                  \
    X(CadSettingsFactory, raw_Create3DOptions, true)                                                         \
    X(CadImportSettings, put_First, false)                                                                   \
    X(CadImportSettings, put_Second, false)                                                                  \
    X(CadImportSettings, put_Third, false)                                                                   \
    X(CadImportSettings, put_Fourth, false)                                                                  \
    X(CadPlacementOptions, get_SideA, true)                                                                  \
    X(CadPlacementOptions, get_SideB, true)                                                                  \
    X(CadPlacementOptions, put_First, false)                                                                 \
    X(CadPlacementOptions, put_Second, false)                                                                \
    X(CadPlacementOptions, put_Third, false)                                                                 \
    X(CadApplicationSetting, get_Value, false)                                                               \
    X(CadApplicationSetting, put_Value, false)                                                               \
    X(Cad3DContents, get_Items, true)                                                                        \
    X(Cad3DItems, get_Count, false)                                                                          \
    X(Cad3DItems, get_Item, true)                                                                            \
    X(Cad3DItem, get_Content, true)                                                                          \
    X(Cad3DContent, get_Kind, false)                                                                         \
    X(Cad3DLayerReference, raw_ApplyGraphicSettings, false)                                                  \
    X(Cad3DLayerReference, get_LayerIdentifier, true)                                                        \
    X(Cad3DOptions, get_GraphicSettings, true)                                                               \
    X(Cad3DGraphicSettings, put_First, false)                                                                \
    X(Cad3DGraphicSettings, put_Second, false)                                                               \
    X(Cad3DGraphicSettings, put_Third, false)                                                                \
    X(Cad3DGraphicSettings, put_Fourth, false)                                                               \
    X(Cad3DGraphicSettings, put_Fifth, false)

// Named interface_method, e.g. Operation::CadLayers_get_Item.
enum class Operation {
// Turns one row of the list into one enumerator by pasting the interface, an underscore and the
// method: the row (CadLayers, get_Item, true) becomes CadLayers_get_Item followed by a comma. The
// third column is accepted because every row passes three arguments, but it plays no part in the
// name or the value. Operands of ## are pasted as written, without being macro-expanded first, so
// a row's names survive even if one of them is also a macro elsewhere. The comma left after the
// last row is allowed in an enumerator list.
#define KESTROCAD_ENUMERATOR(interface, method, pointer) interface##_##method,
    // The list calls the macro it is handed once per row, so the enumerators follow row order with
    // values from 0 and no gaps: ClassFactory_CreateInstance is 0, IUnknown_QueryInterface is 1
    // and CadLayers_get_Item, the 25th row, is 24. A row inserted in the middle shifts every value
    // after it, so code should use the names and not stored numbers. A table indexed by these
    // values has to keep the same order, which generating it from this list ensures. Repeating an
    // interface and method pair stops compilation with a duplicate enumerator.
    KESTROCAD_OPERATIONS(KESTROCAD_ENUMERATOR)
#undef KESTROCAD_ENUMERATOR
};

// Counts the rows by letting each one contribute "+1" to an expression that starts at 0, so three
// rows would give 0 +1 +1 +1 = 3, and the present list gives 79. The last enumerator is then 78,
// which makes this the right size for an array indexed by an Operation converted to std::size_t.
// Being computed from the list, it follows added and removed rows by itself, and the enumeration
// needs no extra end marker that a switch or a caller could mistake for an operation. The
// directives may stand inside the declaration because preprocessing removes them; the lone
// semicolon ends it.
inline constexpr std::size_t kOperationCount = 0
#define KESTROCAD_COUNT(interface, method, pointer) +1
    KESTROCAD_OPERATIONS(KESTROCAD_COUNT)
#undef KESTROCAD_COUNT
    ;

// "CadLayers::get_Item"
const char* NameOf(Operation operation);
// Whether the operation hands out an object or a text, so that it can be told to hand out null.
bool HandsOutPointer(Operation operation);

} // namespace kestrocad
