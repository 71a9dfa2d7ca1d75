// The wrappers of the CAD automation interface, in the style of the compiler's generated ones: a
// failed call raises _com_error with the HRESULT (and the error object the server left), an object
// comes back adopted by its smart pointer (null when the server has none), a text as an adopted
// _bstr_t (null when the server gave none). Calling through a null smart pointer raises E_POINTER.
#pragma once

#include "livelink/CadAutomation.h"

namespace cadwrap {

// FAILED is true just for negative codes, so S_FALSE and other success codes pass and the caller
// sees whatever the server handed out. The object and the id of the interface that was called let
// _com_issue_errorex ask for the matching error object; it throws and does not return.
inline void Check(HRESULT hr, IUnknown* object, REFIID iid)
{
    if (FAILED(hr)) {
        _com_issue_errorex(hr, object, iid);
    }
}

// What the call hands out is owned before its result is looked at, so nothing leaks even from a
// server that fails and hands out an object all the same.
template <typename Ptr, typename Self, typename Method, typename... Args>
Ptr ObjectResult(Self* self, REFIID iid, Method method, Args... args)
{
    // Starts as null, so a server that fails without touching the out parameter leaves nothing to
    // release.
    typename Ptr::Interface* raw = nullptr;
    // The out parameter goes last, after the forwarded arguments, as the raw methods declare it.
    // Calling a virtual method through a member pointer still goes through the vtable, so this
    // reaches the server's implementation.
    const HRESULT hr = (self->*method)(args..., &raw);
    // The false means no AddRef: the server has already counted the reference it hands out. With
    // true, one reference would be left over and the object would never be freed.
    Ptr result(raw, false);
    // Comes after the adoption on purpose. If it throws, unwinding destroys the smart pointer and
    // releases the object.
    Check(hr, self, iid);
    return result;
}

// The text counterpart of ObjectResult. It takes no further arguments, because the text getters
// have just the out parameter.
template <typename Self, typename Method> _bstr_t TextResult(Self* self, REFIID iid, Method method)
{
    BSTR raw = nullptr;
    const HRESULT hr = (self->*method)(&raw);
    // The false makes the _bstr_t take over the string instead of copying it. A copy would leave
    // the server's string with no owner to free it. As above, this stands before the check so that
    // a failing call leaks nothing.
    _bstr_t result(raw, false);
    Check(hr, self, iid);
    return result;
}

// For numbers, which need no owner. The caller names the value type and the rest is deduced:
// ExportPdf names SHORT, and its BSTR, setting pointer and LONG become Args. The type must match
// the raw method's out parameter, or the call does not compile.
template <typename Value, typename Self, typename Method, typename... Args>
Value ValueResult(Self* self, REFIID iid, Method method, Args... args)
{
    // The braces set the value to 0, so a server that reports success without writing anything
    // yields 0 and not an indeterminate number.
    Value result{};
    Check((self->*method)(args..., &result), self, iid);
    return result;
}

// For setters and actions without an out parameter. A failure can show in the HRESULT alone, so
// the check is all there is to do.
template <typename Self, typename Method, typename... Args>
void NoResult(Self* self, REFIID iid, Method method, Args... args)
{
    Check((self->*method)(args...), self, iid);
}

} // namespace cadwrap

// The pattern the object getters repeat: the template argument names the smart pointer to return,
// while the id names the interface being called, not the one returned. Passing the id of
// CadDatabase here would compile but look for the error details under the wrong interface.
inline CadDatabasePtr CadApplication::GetActiveDatabase()
{
    return cadwrap::ObjectResult<CadDatabasePtr>(this, IID_CadApplication,
                                                 &CadApplication::get_ActiveDatabase);
}
inline CadDrawingPtr CadApplication::GetActiveDrawing()
{
    return cadwrap::ObjectResult<CadDrawingPtr>(this, IID_CadApplication, &CadApplication::get_ActiveDrawing);
}
inline CadApplicationInfoPtr CadApplication::GetApplicationInfo()
{
    return cadwrap::ObjectResult<CadApplicationInfoPtr>(this, IID_CadApplication,
                                                        &CadApplication::get_ApplicationInfo);
}
inline CadSettingsFactoryPtr CadApplication::GetSettingsFactory()
{
    return cadwrap::ObjectResult<CadSettingsFactoryPtr>(this, IID_CadApplication,
                                                        &CadApplication::get_SettingsFactory);
}
inline CadApplicationSettingPtr CadApplication::GetApplicationSetting()
{
    return cadwrap::ObjectResult<CadApplicationSettingPtr>(this, IID_CadApplication,
                                                           &CadApplication::get_ApplicationSetting);
}
inline void CadApplication::BeginUpdate()
{
    cadwrap::NoResult(this, IID_CadApplication, &CadApplication::raw_BeginUpdate);
}
// Raises like the other wrappers, so it needs a catch when called during cleanup.
inline void CadApplication::EndUpdate()
{
    cadwrap::NoResult(this, IID_CadApplication, &CadApplication::raw_EndUpdate);
}

inline CadVersionPtr CadApplicationInfo::GetVersion()
{
    return cadwrap::ObjectResult<CadVersionPtr>(this, IID_CadApplicationInfo,
                                                &CadApplicationInfo::get_Version);
}

// Each part is fetched from the server anew; nothing is cached in the wrapper.
inline LONG CadVersion::GetMajor()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadVersion, &CadVersion::get_Major);
}
inline LONG CadVersion::GetMinor()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadVersion, &CadVersion::get_Minor);
}
inline LONG CadVersion::GetRevision()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadVersion, &CadVersion::get_Revision);
}
inline LONG CadVersion::GetBuild()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadVersion, &CadVersion::get_Build);
}

// The caller's _bstr_t goes on owning the name. GetBSTR lends the string for the length of the
// call, and the server must not free an in parameter.
inline CadMasterToolSettingPtr CadDatabase::GetMasterToolSetting(const _bstr_t& name, LONG group, LONG flags)
{
    return cadwrap::ObjectResult<CadMasterToolSettingPtr>(
        this, IID_CadDatabase, &CadDatabase::raw_GetMasterToolSetting, name.GetBSTR(), group, flags);
}

inline LONG CadMasterToolSetting::GetKind()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadMasterToolSetting, &CadMasterToolSetting::get_Kind);
}

inline _bstr_t CadDrawing::GetName()
{
    return cadwrap::TextResult(this, IID_CadDrawing, &CadDrawing::get_Name);
}
inline CadLayersPtr CadDrawing::GetLayers()
{
    return cadwrap::ObjectResult<CadLayersPtr>(this, IID_CadDrawing, &CadDrawing::get_Layers);
}
inline CadLayerPtr CadDrawing::GetActiveLayer()
{
    return cadwrap::ObjectResult<CadLayerPtr>(this, IID_CadDrawing, &CadDrawing::get_ActiveLayer);
}
// The pointer is forwarded without a change to its reference count, so the caller's own pointer
// has to keep the layer alive during the call.
inline void CadDrawing::PutActiveLayer(CadLayer* value)
{
    cadwrap::NoResult(this, IID_CadDrawing, &CadDrawing::put_ActiveLayer, value);
}
inline CadDrawingViewPtr CadDrawing::GetView()
{
    return cadwrap::ObjectResult<CadDrawingViewPtr>(this, IID_CadDrawing, &CadDrawing::get_View);
}
inline CadGraphicsPtr CadDrawing::GetGraphics()
{
    return cadwrap::ObjectResult<CadGraphicsPtr>(this, IID_CadDrawing, &CadDrawing::get_Graphics);
}

inline LONG CadDrawingView::GetFace()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadDrawingView, &CadDrawingView::get_Face);
}

inline LONG CadLayers::GetCount()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadLayers, &CadLayers::get_Count);
}
inline CadLayerPtr CadLayers::GetItem(const _variant_t& index)
{
    // The cast makes a flat copy of the VARIANT part of the _variant_t. The copy has no
    // destructor, so the caller's object stays the one owner of the contents. Without the cast,
    // Args would be deduced as _variant_t and the index copied as a full object.
    return cadwrap::ObjectResult<CadLayerPtr>(this, IID_CadLayers, &CadLayers::get_Item,
                                              static_cast<VARIANT>(index));
}

// The result can be a null _bstr_t even though the call succeeded, so do not pass its character
// pointer on unchecked.
inline _bstr_t CadLayer::GetType()
{
    return cadwrap::TextResult(this, IID_CadLayer, &CadLayer::get_Type);
}
inline CadEntitiesPtr CadLayer::GetEntities()
{
    return cadwrap::ObjectResult<CadEntitiesPtr>(this, IID_CadLayer, &CadLayer::get_Entities);
}
inline CadLayerContentsPtr CadLayer::GetContents()
{
    return cadwrap::ObjectResult<CadLayerContentsPtr>(this, IID_CadLayer, &CadLayer::get_Contents);
}
inline CadLayerPlacerPtr CadLayer::GetPlacer()
{
    return cadwrap::ObjectResult<CadLayerPlacerPtr>(this, IID_CadLayer, &CadLayer::get_Placer);
}
inline _bstr_t CadLayer::GetName()
{
    return cadwrap::TextResult(this, IID_CadLayer, &CadLayer::get_Name);
}
// Only the HRESULT is checked here. The SHORT comes back as the server wrote it, and judging it is
// left to the caller.
inline SHORT CadLayer::ExportPdf(const _bstr_t& path, CadMasterToolSetting* setting, LONG options)
{
    return cadwrap::ValueResult<SHORT>(this, IID_CadLayer, &CadLayer::raw_ExportPdf, path.GetBSTR(), setting,
                                       options);
}
inline _bstr_t CadLayer::GetIdentifier()
{
    return cadwrap::TextResult(this, IID_CadLayer, &CadLayer::get_Identifier);
}
// Null for a layer without 3D contents, and this passes as success; the next call through that
// null pointer would be the one to raise.
inline Cad3DContentsPtr CadLayer::GetContents3D()
{
    return cadwrap::ObjectResult<Cad3DContentsPtr>(this, IID_CadLayer, &CadLayer::get_Contents3D);
}

inline LONG CadEntities::GetCount()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadEntities, &CadEntities::get_Count);
}

inline CadLayerItemsPtr CadLayerContents::GetItems()
{
    return cadwrap::ObjectResult<CadLayerItemsPtr>(this, IID_CadLayerContents, &CadLayerContents::get_Items);
}

inline LONG CadLayerItems::GetCount()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadLayerItems, &CadLayerItems::get_Count);
}
// An index outside 1 to GetCount is not caught here but passed on to the server as it is.
inline CadLayerItemPtr CadLayerItems::GetItem(const _variant_t& index)
{
    return cadwrap::ObjectResult<CadLayerItemPtr>(this, IID_CadLayerItems, &CadLayerItems::get_Item,
                                                  static_cast<VARIANT>(index));
}

inline CadEntityPtr CadLayerItem::GetEntity()
{
    return cadwrap::ObjectResult<CadEntityPtr>(this, IID_CadLayerItem, &CadLayerItem::get_Entity);
}

inline LONG CadEntity::GetType()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadEntity, &CadEntity::get_Type);
}
// Works on the object behind the pointer and leaves the caller's smart pointer set, so a pointer
// that is not null does not show that the entity is still on its layer.
inline void CadEntity::Delete()
{
    cadwrap::NoResult(this, IID_CadEntity, &CadEntity::raw_Delete);
}

inline CadGraphicSidePtr CadGraphicEntity::GetSideA()
{
    return cadwrap::ObjectResult<CadGraphicSidePtr>(this, IID_CadGraphicEntity, &CadGraphicEntity::get_SideA);
}
inline CadGraphicSidePtr CadGraphicEntity::GetSideB()
{
    return cadwrap::ObjectResult<CadGraphicSidePtr>(this, IID_CadGraphicEntity, &CadGraphicEntity::get_SideB);
}

inline LONG CadGraphicSide::GetState()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadGraphicSide, &CadGraphicSide::get_State);
}
inline void CadGraphicSide::PutState(LONG value)
{
    cadwrap::NoResult(this, IID_CadGraphicSide, &CadGraphicSide::put_State, value);
}
// The graphic is passed as a plain pointer, and a null one goes to the server unchecked.
inline void CadGraphicSide::PutGraphic(CadGraphic* value)
{
    cadwrap::NoResult(this, IID_CadGraphicSide, &CadGraphicSide::put_Graphic, value);
}

// The sizes and positions are forwarded in the order x, y, width, height. As the four share one
// type, mixing them up at the call does not show at compile time.
inline IUnknownPtr CadLayerPlacer::Place(double x, double y, double width, double height,
                                         CadPlacementOptions* options)
{
    // IUnknownPtr adopts the result like any other pointer, which is what frees the object when
    // the caller discards the return value.
    return cadwrap::ObjectResult<IUnknownPtr>(this, IID_CadLayerPlacer, &CadLayerPlacer::raw_Place, x, y,
                                              width, height, options);
}

inline LONG CadGraphics::GetCount()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadGraphics, &CadGraphics::get_Count);
}
inline CadGraphicPtr CadGraphics::GetItem(const _variant_t& index)
{
    return cadwrap::ObjectResult<CadGraphicPtr>(this, IID_CadGraphics, &CadGraphics::get_Item,
                                                static_cast<VARIANT>(index));
}
// The path is lent as in GetMasterToolSetting, and the settings stay the caller's. What comes back
// is the new graphic, so there is no need to search the collection for it.
inline CadGraphicPtr CadGraphics::Add(const _bstr_t& path, LONG flags, CadImportSettings* settings)
{
    return cadwrap::ObjectResult<CadGraphicPtr>(this, IID_CadGraphics, &CadGraphics::raw_Add, path.GetBSTR(),
                                                flags, settings);
}

inline SHORT CadGraphic::GetKind()
{
    return cadwrap::ValueResult<SHORT>(this, IID_CadGraphic, &CadGraphic::get_Kind);
}
inline _bstr_t CadGraphic::GetFilePath()
{
    return cadwrap::TextResult(this, IID_CadGraphic, &CadGraphic::get_FilePath);
}
// Reports the status at the time of the call; ask again after the graphic may have changed.
inline LONG CadGraphic::GetStatus()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadGraphic, &CadGraphic::get_Status);
}

// The factory is needed just for the call: the object returned has its own reference and outlives
// the caller's factory pointer.
inline CadImportSettingsPtr CadSettingsFactory::CreateImportSettings()
{
    return cadwrap::ObjectResult<CadImportSettingsPtr>(this, IID_CadSettingsFactory,
                                                       &CadSettingsFactory::raw_CreateImportSettings);
}
inline CadPlacementOptionsPtr CadSettingsFactory::CreatePlacementOptions()
{
    return cadwrap::ObjectResult<CadPlacementOptionsPtr>(this, IID_CadSettingsFactory,
                                                         &CadSettingsFactory::raw_CreatePlacementOptions);
}
inline Cad3DOptionsPtr CadSettingsFactory::Create3DOptions()
{
    return cadwrap::ObjectResult<Cad3DOptionsPtr>(this, IID_CadSettingsFactory,
                                                  &CadSettingsFactory::raw_Create3DOptions);
}

// The first of the numbered setters. Each pairs with the raw method of the same ordinal, and a
// wrapper naming the wrong one would still compile because they share a signature.
inline void CadImportSettings::PutFirst(LONG value)
{
    cadwrap::NoResult(this, IID_CadImportSettings, &CadImportSettings::put_First, value);
}
inline void CadImportSettings::PutSecond(LONG value)
{
    cadwrap::NoResult(this, IID_CadImportSettings, &CadImportSettings::put_Second, value);
}
inline void CadImportSettings::PutThird(LONG value)
{
    cadwrap::NoResult(this, IID_CadImportSettings, &CadImportSettings::put_Third, value);
}
inline void CadImportSettings::PutFourth(LONG value)
{
    cadwrap::NoResult(this, IID_CadImportSettings, &CadImportSettings::put_Fourth, value);
}

// Passes IID_CadPlacementOptions although CadGraphicEntity has a getter of the same name; the two
// are unrelated interfaces and their getters cannot stand in for each other.
inline CadGraphicSidePtr CadPlacementOptions::GetSideA()
{
    return cadwrap::ObjectResult<CadGraphicSidePtr>(this, IID_CadPlacementOptions,
                                                    &CadPlacementOptions::get_SideA);
}
inline CadGraphicSidePtr CadPlacementOptions::GetSideB()
{
    return cadwrap::ObjectResult<CadGraphicSidePtr>(this, IID_CadPlacementOptions,
                                                    &CadPlacementOptions::get_SideB);
}
inline void CadPlacementOptions::PutFirst(LONG value)
{
    cadwrap::NoResult(this, IID_CadPlacementOptions, &CadPlacementOptions::put_First, value);
}
inline void CadPlacementOptions::PutSecond(LONG value)
{
    cadwrap::NoResult(this, IID_CadPlacementOptions, &CadPlacementOptions::put_Second, value);
}
inline void CadPlacementOptions::PutThird(LONG value)
{
    cadwrap::NoResult(this, IID_CadPlacementOptions, &CadPlacementOptions::put_Third, value);
}

inline LONG CadApplicationSetting::GetValue()
{
    return cadwrap::ValueResult<LONG>(this, IID_CadApplicationSetting, &CadApplicationSetting::get_Value);
}
// Returns nothing about the old value, so a caller who wants to restore it calls GetValue
// beforehand.
inline void CadApplicationSetting::PutValue(LONG value)
{
    cadwrap::NoResult(this, IID_CadApplicationSetting, &CadApplicationSetting::put_Value, value);
}

inline Cad3DItemsPtr Cad3DContents::GetItems()
{
    return cadwrap::ObjectResult<Cad3DItemsPtr>(this, IID_Cad3DContents, &Cad3DContents::get_Items);
}

inline LONG Cad3DItems::GetCount()
{
    return cadwrap::ValueResult<LONG>(this, IID_Cad3DItems, &Cad3DItems::get_Count);
}
// Counts from 1 and borrows the index in the same way as CadLayers::GetItem.
inline Cad3DItemPtr Cad3DItems::GetItem(const _variant_t& index)
{
    return cadwrap::ObjectResult<Cad3DItemPtr>(this, IID_Cad3DItems, &Cad3DItems::get_Item,
                                               static_cast<VARIANT>(index));
}

inline Cad3DContentPtr Cad3DItem::GetContent()
{
    return cadwrap::ObjectResult<Cad3DContentPtr>(this, IID_Cad3DItem, &Cad3DItem::get_Content);
}

inline LONG Cad3DContent::GetKind()
{
    return cadwrap::ValueResult<LONG>(this, IID_Cad3DContent, &Cad3DContent::get_Kind);
}

// Takes the settings as a plain pointer, so the caller's Cad3DGraphicSettingsPtr has to live until
// the call returns.
inline void Cad3DLayerReference::ApplyGraphicSettings(Cad3DGraphicSettings* settings)
{
    cadwrap::NoResult(this, IID_Cad3DLayerReference, &Cad3DLayerReference::raw_ApplyGraphicSettings,
                      settings);
}
// Gives the text alone; turning it into a layer is the caller's work.
inline _bstr_t Cad3DLayerReference::GetLayerIdentifier()
{
    return cadwrap::TextResult(this, IID_Cad3DLayerReference, &Cad3DLayerReference::get_LayerIdentifier);
}

// The pointer can be null like any object result, so test it before the setters.
inline Cad3DGraphicSettingsPtr Cad3DOptions::GetGraphicSettings()
{
    return cadwrap::ObjectResult<Cad3DGraphicSettingsPtr>(this, IID_Cad3DOptions,
                                                          &Cad3DOptions::get_GraphicSettings);
}

inline void Cad3DGraphicSettings::PutFirst(LONG value)
{
    cadwrap::NoResult(this, IID_Cad3DGraphicSettings, &Cad3DGraphicSettings::put_First, value);
}
inline void Cad3DGraphicSettings::PutSecond(LONG value)
{
    cadwrap::NoResult(this, IID_Cad3DGraphicSettings, &Cad3DGraphicSettings::put_Second, value);
}
inline void Cad3DGraphicSettings::PutThird(LONG value)
{
    cadwrap::NoResult(this, IID_Cad3DGraphicSettings, &Cad3DGraphicSettings::put_Third, value);
}
inline void Cad3DGraphicSettings::PutFourth(LONG value)
{
    cadwrap::NoResult(this, IID_Cad3DGraphicSettings, &Cad3DGraphicSettings::put_Fourth, value);
}
// Cad3DGraphicSettings has this fifth setter, which CadImportSettings lacks, so code written for
// one does not fit the other.
inline void Cad3DGraphicSettings::PutFifth(LONG value)
{
    cadwrap::NoResult(this, IID_Cad3DGraphicSettings, &Cad3DGraphicSettings::put_Fifth, value);
}
