// The automation interface of Kestro CAD's server "Kestro.Application", as COM interfaces with their
// interface ids, in the server's order. Each operation is a raw method returning an HRESULT; the
// wrappers declared beside them (defined in CadAutomationWrappers.h) raise _com_error on a failed
// call and return objects as smart pointers, texts as _bstr_t and numbers by value.
//
// COM rules hold throughout: an object or string handed out belongs to the receiver; an object the
// server has not got to give (no active drawing, say) comes back as null with S_OK. Collections count
// from 1 and take the index as a VARIANT holding a 32-bit integer. Texts are UTF-16 COM strings.
// [worker-thread]: the objects belong to the apartment of the thread that created the application
// and refuse calls from any other.
#pragma once

#include "comdef.h"

// These forward declarations let the smart pointer types below be named before an interface is
// defined. The wrappers need that because interfaces hand out each other's pointers: CadDrawing
// returns CadLayersPtr although CadLayers is defined after it. A new interface needs its entry
// here, its interface id and its pointer typedef.
struct CadApplication;
struct CadApplicationInfo;
struct CadVersion;
struct CadDatabase;
struct CadMasterToolSetting;
struct CadDrawing;
struct CadDrawingView;
struct CadLayers;
struct CadLayer;
struct CadEntities;
struct CadLayerContents;
struct CadLayerItems;
struct CadLayerItem;
struct CadEntity;
struct CadGraphicEntity;
struct CadGraphicSide;
struct CadLayerPlacer;
struct CadGraphics;
struct CadGraphic;
struct CadSettingsFactory;
struct CadImportSettings;
struct CadPlacementOptions;
struct CadApplicationSetting;
struct Cad3DContents;
struct Cad3DItems;
struct Cad3DItem;
struct Cad3DContent;
struct Cad3DLayerReference;
struct Cad3DOptions;
struct Cad3DGraphicSettings;

// {F30A14D5-DD21-482B-879C-42EB243CEE51}
inline constexpr IID IID_CadApplication = {
    0xF30A14D5, 0xDD21, 0x482B, {0x87, 0x9C, 0x42, 0xEB, 0x24, 0x3C, 0xEE, 0x51}};
// {F48383EE-CC3F-4043-AE75-857FDEEC7B5C}
inline constexpr IID IID_CadApplicationInfo = {
    0xF48383EE, 0xCC3F, 0x4043, {0xAE, 0x75, 0x85, 0x7F, 0xDE, 0xEC, 0x7B, 0x5C}};
// {73B7F131-EE33-4FCF-8D72-8E71140B965C}
inline constexpr IID IID_CadVersion = {
    0x73B7F131, 0xEE33, 0x4FCF, {0x8D, 0x72, 0x8E, 0x71, 0x14, 0x0B, 0x96, 0x5C}};
// {E874EE12-6270-43A2-8D2C-DD3CC49D7005}
inline constexpr IID IID_CadDatabase = {
    0xE874EE12, 0x6270, 0x43A2, {0x8D, 0x2C, 0xDD, 0x3C, 0xC4, 0x9D, 0x70, 0x05}};
// {1ABA6FAB-A5AA-4249-A28F-2C3C7D381A80}
inline constexpr IID IID_CadMasterToolSetting = {
    0x1ABA6FAB, 0xA5AA, 0x4249, {0xA2, 0x8F, 0x2C, 0x3C, 0x7D, 0x38, 0x1A, 0x80}};
// {DFE67B99-C843-4258-94FA-ED18CCCA5FFD}
inline constexpr IID IID_CadDrawing = {
    0xDFE67B99, 0xC843, 0x4258, {0x94, 0xFA, 0xED, 0x18, 0xCC, 0xCA, 0x5F, 0xFD}};
// {8FC92251-3759-4A10-BA21-B7E7A6E15328}
inline constexpr IID IID_CadDrawingView = {
    0x8FC92251, 0x3759, 0x4A10, {0xBA, 0x21, 0xB7, 0xE7, 0xA6, 0xE1, 0x53, 0x28}};
// {B94D40AA-545D-4B79-A5EE-31BECB33B66F}
inline constexpr IID IID_CadLayers = {
    0xB94D40AA, 0x545D, 0x4B79, {0xA5, 0xEE, 0x31, 0xBE, 0xCB, 0x33, 0xB6, 0x6F}};
// {D7112C24-6510-4FF6-A566-F76672EF68E0}
inline constexpr IID IID_CadLayer = {
    0xD7112C24, 0x6510, 0x4FF6, {0xA5, 0x66, 0xF7, 0x66, 0x72, 0xEF, 0x68, 0xE0}};
// {60D387AE-13E5-4E9B-B0F8-B72F79B58EB3}
inline constexpr IID IID_CadEntities = {
    0x60D387AE, 0x13E5, 0x4E9B, {0xB0, 0xF8, 0xB7, 0x2F, 0x79, 0xB5, 0x8E, 0xB3}};
// {1B155BBA-B84B-496E-95F0-F392319FEDDE}
inline constexpr IID IID_CadLayerContents = {
    0x1B155BBA, 0xB84B, 0x496E, {0x95, 0xF0, 0xF3, 0x92, 0x31, 0x9F, 0xED, 0xDE}};
// {FFF07299-374A-4D13-A3AC-7F038BE46B98}
inline constexpr IID IID_CadLayerItems = {
    0xFFF07299, 0x374A, 0x4D13, {0xA3, 0xAC, 0x7F, 0x03, 0x8B, 0xE4, 0x6B, 0x98}};
// {1AD969CB-1455-4A82-B98F-DF74248449D0}
inline constexpr IID IID_CadLayerItem = {
    0x1AD969CB, 0x1455, 0x4A82, {0xB9, 0x8F, 0xDF, 0x74, 0x24, 0x84, 0x49, 0xD0}};
// {A0BCC137-90D3-4F18-BE25-7ABEBB60388A}
inline constexpr IID IID_CadEntity = {
    0xA0BCC137, 0x90D3, 0x4F18, {0xBE, 0x25, 0x7A, 0xBE, 0xBB, 0x60, 0x38, 0x8A}};
// {C9B2C6FA-5AEE-4866-A9FB-CDA0C6FB3804}
inline constexpr IID IID_CadGraphicEntity = {
    0xC9B2C6FA, 0x5AEE, 0x4866, {0xA9, 0xFB, 0xCD, 0xA0, 0xC6, 0xFB, 0x38, 0x04}};
// {EC7C95C5-3F23-4FAE-B0DF-FD39DC598EE3}
inline constexpr IID IID_CadGraphicSide = {
    0xEC7C95C5, 0x3F23, 0x4FAE, {0xB0, 0xDF, 0xFD, 0x39, 0xDC, 0x59, 0x8E, 0xE3}};
// {B9ACF590-9673-4F04-B153-12CFD7848AA6}
inline constexpr IID IID_CadLayerPlacer = {
    0xB9ACF590, 0x9673, 0x4F04, {0xB1, 0x53, 0x12, 0xCF, 0xD7, 0x84, 0x8A, 0xA6}};
// {0114FA20-0B16-4EE7-9741-B0304C57602B}
inline constexpr IID IID_CadGraphics = {
    0x0114FA20, 0x0B16, 0x4EE7, {0x97, 0x41, 0xB0, 0x30, 0x4C, 0x57, 0x60, 0x2B}};
// {1C85D1CD-019C-46FE-B16C-BBCCB55589DF}
inline constexpr IID IID_CadGraphic = {
    0x1C85D1CD, 0x019C, 0x46FE, {0xB1, 0x6C, 0xBB, 0xCC, 0xB5, 0x55, 0x89, 0xDF}};
// {30A3558F-AD4C-4C58-90CC-3BB9B598A8D5}
inline constexpr IID IID_CadSettingsFactory = {
    0x30A3558F, 0xAD4C, 0x4C58, {0x90, 0xCC, 0x3B, 0xB9, 0xB5, 0x98, 0xA8, 0xD5}};
// {7A0D2DF6-9F05-4089-BB21-97079FA54249}
inline constexpr IID IID_CadImportSettings = {
    0x7A0D2DF6, 0x9F05, 0x4089, {0xBB, 0x21, 0x97, 0x07, 0x9F, 0xA5, 0x42, 0x49}};
// {F27B62FC-6486-4524-93D4-FE80F3DD01D0}
inline constexpr IID IID_CadPlacementOptions = {
    0xF27B62FC, 0x6486, 0x4524, {0x93, 0xD4, 0xFE, 0x80, 0xF3, 0xDD, 0x01, 0xD0}};
// {3FCD4049-0A42-4D1F-ADC2-DD9EB8200762}
inline constexpr IID IID_CadApplicationSetting = {
    0x3FCD4049, 0x0A42, 0x4D1F, {0xAD, 0xC2, 0xDD, 0x9E, 0xB8, 0x20, 0x07, 0x62}};
// {C26DE3E9-5764-46F7-A88A-EDE3545F3DAA}
inline constexpr IID IID_Cad3DContents = {
    0xC26DE3E9, 0x5764, 0x46F7, {0xA8, 0x8A, 0xED, 0xE3, 0x54, 0x5F, 0x3D, 0xAA}};
// {2B34A27F-6478-43C4-8876-57B37A97F496}
inline constexpr IID IID_Cad3DItems = {
    0x2B34A27F, 0x6478, 0x43C4, {0x88, 0x76, 0x57, 0xB3, 0x7A, 0x97, 0xF4, 0x96}};
// {09639F28-1C6C-48A3-A713-98A1EFCF8B82}
inline constexpr IID IID_Cad3DItem = {
    0x09639F28, 0x1C6C, 0x48A3, {0xA7, 0x13, 0x98, 0xA1, 0xEF, 0xCF, 0x8B, 0x82}};
// {773678C9-9B74-45CF-A435-0B4E52E2531F}
inline constexpr IID IID_Cad3DContent = {
    0x773678C9, 0x9B74, 0x45CF, {0xA4, 0x35, 0x0B, 0x4E, 0x52, 0xE2, 0x53, 0x1F}};
// {66D404E4-B907-4D39-A032-1A90314683A9}
inline constexpr IID IID_Cad3DLayerReference = {
    0x66D404E4, 0xB907, 0x4D39, {0xA0, 0x32, 0x1A, 0x90, 0x31, 0x46, 0x83, 0xA9}};
// {3FE0086A-CE4D-4322-B317-1C8E6E8EBB36}
inline constexpr IID IID_Cad3DOptions = {
    0x3FE0086A, 0xCE4D, 0x4322, {0xB3, 0x17, 0x1C, 0x8E, 0x6E, 0x8E, 0xBB, 0x36}};
// {F77367AF-F3DB-40E0-AA86-8354B4AC98D5}
inline constexpr IID IID_Cad3DGraphicSettings = {
    0xF77367AF, 0xF3DB, 0x40E0, {0xAA, 0x86, 0x83, 0x54, 0xB4, 0xAC, 0x98, 0xD5}};

// Each line makes a type named after the interface with Ptr appended and binds it to the id beside
// it. The pointer passes that id to QueryInterface when it is built or assigned from a pointer to
// another interface, so a line with the wrong id would still compile and then ask the server for
// the wrong interface.
_COM_SMARTPTR_TYPEDEF(CadApplication, IID_CadApplication);
_COM_SMARTPTR_TYPEDEF(CadApplicationInfo, IID_CadApplicationInfo);
_COM_SMARTPTR_TYPEDEF(CadVersion, IID_CadVersion);
_COM_SMARTPTR_TYPEDEF(CadDatabase, IID_CadDatabase);
_COM_SMARTPTR_TYPEDEF(CadMasterToolSetting, IID_CadMasterToolSetting);
_COM_SMARTPTR_TYPEDEF(CadDrawing, IID_CadDrawing);
_COM_SMARTPTR_TYPEDEF(CadDrawingView, IID_CadDrawingView);
_COM_SMARTPTR_TYPEDEF(CadLayers, IID_CadLayers);
_COM_SMARTPTR_TYPEDEF(CadLayer, IID_CadLayer);
_COM_SMARTPTR_TYPEDEF(CadEntities, IID_CadEntities);
_COM_SMARTPTR_TYPEDEF(CadLayerContents, IID_CadLayerContents);
_COM_SMARTPTR_TYPEDEF(CadLayerItems, IID_CadLayerItems);
_COM_SMARTPTR_TYPEDEF(CadLayerItem, IID_CadLayerItem);
_COM_SMARTPTR_TYPEDEF(CadEntity, IID_CadEntity);
// Assigning a CadEntityPtr to this type runs QueryInterface. An object that answers E_NOINTERFACE
// leaves the pointer null instead of raising, so test it before use.
_COM_SMARTPTR_TYPEDEF(CadGraphicEntity, IID_CadGraphicEntity);
_COM_SMARTPTR_TYPEDEF(CadGraphicSide, IID_CadGraphicSide);
_COM_SMARTPTR_TYPEDEF(CadLayerPlacer, IID_CadLayerPlacer);
_COM_SMARTPTR_TYPEDEF(CadGraphics, IID_CadGraphics);
_COM_SMARTPTR_TYPEDEF(CadGraphic, IID_CadGraphic);
_COM_SMARTPTR_TYPEDEF(CadSettingsFactory, IID_CadSettingsFactory);
_COM_SMARTPTR_TYPEDEF(CadImportSettings, IID_CadImportSettings);
_COM_SMARTPTR_TYPEDEF(CadPlacementOptions, IID_CadPlacementOptions);
_COM_SMARTPTR_TYPEDEF(CadApplicationSetting, IID_CadApplicationSetting);
_COM_SMARTPTR_TYPEDEF(Cad3DContents, IID_Cad3DContents);
_COM_SMARTPTR_TYPEDEF(Cad3DItems, IID_Cad3DItems);
_COM_SMARTPTR_TYPEDEF(Cad3DItem, IID_Cad3DItem);
_COM_SMARTPTR_TYPEDEF(Cad3DContent, IID_Cad3DContent);
// Filled the same way from a Cad3DContentPtr, so a content that is not a layer reference gives
// null here.
_COM_SMARTPTR_TYPEDEF(Cad3DLayerReference, IID_Cad3DLayerReference);
_COM_SMARTPTR_TYPEDEF(Cad3DOptions, IID_Cad3DOptions);
_COM_SMARTPTR_TYPEDEF(Cad3DGraphicSettings, IID_Cad3DGraphicSettings);

// The running CAD application: the root of everything else.
struct CadApplication : IUnknown {
    // The wrappers are non-virtual and take no vtable slot, which is why they can stand ahead of
    // the raw methods without shifting them. Their bodies are inline in CadAutomationWrappers.h,
    // so a source file that calls one must include that header, not just this one.
    CadDatabasePtr GetActiveDatabase();
    CadDrawingPtr GetActiveDrawing();
    CadApplicationInfoPtr GetApplicationInfo();
    CadSettingsFactoryPtr GetSettingsFactory();
    CadApplicationSettingPtr GetApplicationSetting();
    // Nothing here closes the sequence by itself. A caller that can raise between BeginUpdate and
    // EndUpdate must still reach EndUpdate on the way out, and as EndUpdate can raise _com_error
    // too, a destructor that calls it has to catch that.
    void BeginUpdate();
    void EndUpdate();

    // the database the user is logged into, or null
    virtual HRESULT STDMETHODCALLTYPE get_ActiveDatabase(CadDatabase** result) = 0; /* 3 */
    // the drawing the user works on, or null
    virtual HRESULT STDMETHODCALLTYPE get_ActiveDrawing(CadDrawing** result) = 0;                 /* 4 */
    // The trailing number is the method's vtable slot, counted from 0. QueryInterface, AddRef and
    // Release of IUnknown take 0 to 2, so the first method declared here is 3 and this third one
    // is 5. Declaration order alone sets the slot: inserting, removing or swapping a virtual
    // method sends the calls after it to a different server function, and the compiler reports
    // nothing.
    virtual HRESULT STDMETHODCALLTYPE get_ApplicationInfo(CadApplicationInfo** result) = 0;       /* 5 */
    // The starting point for an import or a placement: the settings that CadGraphics::Add takes
    // and the options that CadLayerPlacer::Place takes are both created by this factory.
    virtual HRESULT STDMETHODCALLTYPE get_SettingsFactory(CadSettingsFactory** result) = 0;       /* 6 */
    virtual HRESULT STDMETHODCALLTYPE get_ApplicationSetting(CadApplicationSetting** result) = 0; /* 7 */
    // opens an update sequence
    virtual HRESULT STDMETHODCALLTYPE raw_BeginUpdate() = 0; /* 8 */
    // closes the update sequence
    virtual HRESULT STDMETHODCALLTYPE raw_EndUpdate() = 0; /* 9 */

protected:
    // Protected, so that code holding an interface pointer cannot delete an object that is to be
    // freed through Release. Non-virtual, because a virtual destructor would add an entry to the
    // vtable that the server's layout does not have. The other interfaces below follow the same
    // pattern.
    ~CadApplication() = default;
};

// A step on the way to the version: GetApplicationInfo, then GetVersion, then the single parts.
// Each pointer in the chain can be null, and calling through a null one raises E_POINTER.
struct CadApplicationInfo : IUnknown {
    CadVersionPtr GetVersion();

    virtual HRESULT STDMETHODCALLTYPE get_Version(CadVersion** result) = 0; /* 3 */

protected:
    ~CadApplicationInfo() = default;
};

// The version's four parts, most significant first.
struct CadVersion : IUnknown {
    // Each part is a call of its own. To compare two versions, go through the parts in this order
    // and stop at the first difference: 5.1 is newer than 4.9 because the major part already
    // decides it.
    LONG GetMajor();
    LONG GetMinor();
    LONG GetRevision();
    LONG GetBuild();

    virtual HRESULT STDMETHODCALLTYPE get_Major(LONG* result) = 0;    /* 3 */
    virtual HRESULT STDMETHODCALLTYPE get_Minor(LONG* result) = 0;    /* 4 */
    virtual HRESULT STDMETHODCALLTYPE get_Revision(LONG* result) = 0; /* 5 */
    virtual HRESULT STDMETHODCALLTYPE get_Build(LONG* result) = 0;    /* 6 */

protected:
    ~CadVersion() = default;
};

// Reached through CadApplication::GetActiveDatabase; it serves as the source of the setting that
// CadLayer::ExportPdf takes.
struct CadDatabase : IUnknown {
    // An unknown name is no error: it gives a null pointer with a successful HRESULT. Test the
    // result before asking for its kind, or the call raises E_POINTER and hides the real cause.
    CadMasterToolSettingPtr GetMasterToolSetting(const _bstr_t& name, LONG group, LONG flags);

    // the Master Tool Setting of that name, or null; Live Link asks with (name, 1, 0)
    virtual HRESULT STDMETHODCALLTYPE raw_GetMasterToolSetting(BSTR name, LONG group, LONG flags,
                                                               CadMasterToolSetting** result) = 0; /* 3 */

protected:
    ~CadDatabase() = default;
};

struct CadMasterToolSetting : IUnknown {
    // The lookup goes by name and does not filter by kind, so this is how a caller can tell
    // whether the setting it found is an import/export one before exporting with it.
    LONG GetKind();

    // 1: import/export
    virtual HRESULT STDMETHODCALLTYPE get_Kind(LONG* result) = 0; /* 3 */

protected:
    ~CadMasterToolSetting() = default;
};

// Graphics belong to the drawing, while placing belongs to a layer. A file is therefore imported
// through GetGraphics and Add first, and the resulting graphic is then put on a layer through that
// layer's placer.
struct CadDrawing : IUnknown {
    // The text can be a null _bstr_t, whose length is 0 but whose character pointer is null. Check
    // for that before building a standard string from the pointer.
    _bstr_t GetName();
    CadLayersPtr GetLayers();
    CadLayerPtr GetActiveLayer();
    // Takes a plain interface pointer, to which a CadLayerPtr converts by itself. The caller keeps
    // its own reference; the call does not take it over.
    void PutActiveLayer(CadLayer* value);
    CadDrawingViewPtr GetView();
    CadGraphicsPtr GetGraphics();

    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* result) = 0;         /* 3 */
    virtual HRESULT STDMETHODCALLTYPE get_Layers(CadLayers** result) = 0; /* 4 */
    // null when no layer is active
    virtual HRESULT STDMETHODCALLTYPE get_ActiveLayer(CadLayer** result) = 0; /* 5 */
    // makes a layer of this drawing the active one
    virtual HRESULT STDMETHODCALLTYPE put_ActiveLayer(CadLayer* value) = 0;   /* 6 */
    virtual HRESULT STDMETHODCALLTYPE get_View(CadDrawingView** result) = 0;  /* 7 */
    virtual HRESULT STDMETHODCALLTYPE get_Graphics(CadGraphics** result) = 0; /* 8 */

protected:
    ~CadDrawing() = default;
};

struct CadDrawingView : IUnknown {
    // Only the value 0 has a stated meaning, so compare with 0 and do not rely on a particular
    // other value.
    LONG GetFace();

    // 0: the drawing is seen from outside
    virtual HRESULT STDMETHODCALLTYPE get_Face(LONG* result) = 0; /* 3 */

protected:
    ~CadDrawingView() = default;
};

// A collection: items count from 1.
struct CadLayers : IUnknown {
    // The last valid index equals the count. With a count of 3 the items are 1, 2 and 3, so a loop
    // runs from 1 up to and including GetCount, and a count of 0 gives no pass at all.
    LONG GetCount();
    // The VARIANT's type matters as well as its value. A _variant_t made from a long holds VT_I4,
    // the 32-bit integer the server expects, while one made from a short holds VT_I2.
    CadLayerPtr GetItem(const _variant_t& index);

    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* result) = 0;                    /* 3 */
    virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, CadLayer** result) = 0; /* 4 */

protected:
    ~CadLayers() = default;
};

// What lies on a layer can be reached in three ways: GetEntities gives no more than a count,
// GetContents leads to the single entities, and GetContents3D leads to the contents of a 3D layer.
struct CadLayer : IUnknown {
    // The type is a text, not a number. Compare the characters, as the comparison operators of
    // _bstr_t do; comparing raw BSTR pointers would compare addresses.
    _bstr_t GetType();
    CadEntitiesPtr GetEntities();
    CadLayerContentsPtr GetContents();
    CadLayerPlacerPtr GetPlacer();
    _bstr_t GetName();
    // Failure shows in two ways. A failed HRESULT raises _com_error, but a call that succeeds can
    // still return something other than 1, for instance 0 with S_OK, and that raises nothing. The
    // caller must check the returned value too.
    SHORT ExportPdf(const _bstr_t& path, CadMasterToolSetting* setting, LONG options);
    // The counterpart of Cad3DLayerReference::GetLayerIdentifier. A reference holds this text and
    // not a layer pointer, so the layer is found by walking CadLayers and comparing identifiers.
    _bstr_t GetIdentifier();
    Cad3DContentsPtr GetContents3D();

    // "THREE_D": a 3D layer
    virtual HRESULT STDMETHODCALLTYPE get_Type(BSTR* result) = 0;             /* 3 */
    virtual HRESULT STDMETHODCALLTYPE get_Entities(CadEntities** result) = 0; /* 4 */
    // null when the layer has no contents
    virtual HRESULT STDMETHODCALLTYPE get_Contents(CadLayerContents** result) = 0; /* 5 */
    virtual HRESULT STDMETHODCALLTYPE get_Placer(CadLayerPlacer** result) = 0;     /* 6 */
    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* result) = 0;                  /* 7 */
    // writes the layer as a PDF file at path; 1: success. Live Link passes options 12
    virtual HRESULT STDMETHODCALLTYPE raw_ExportPdf(BSTR path, CadMasterToolSetting* setting, LONG options,
                                                    SHORT* result) = 0; /* 8 */
    virtual HRESULT STDMETHODCALLTYPE get_Identifier(BSTR* result) = 0; /* 9 */
    // null when the layer has no 3D contents
    virtual HRESULT STDMETHODCALLTYPE get_Contents3D(Cad3DContents** result) = 0; /* 10 */

protected:
    ~CadLayer() = default;
};

// Offers the number of entities and no access to them, which is enough to tell whether a layer is
// empty. To reach the entities themselves, go through CadLayer::GetContents.
struct CadEntities : IUnknown {
    LONG GetCount();

    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* result) = 0; /* 3 */

protected:
    ~CadEntities() = default;
};

// The middle of the path from a layer to its entities: GetContents, GetItems, GetItem, GetEntity.
// As GetContents gives null for a layer without contents, test that pointer before calling
// GetItems.
struct CadLayerContents : IUnknown {
    CadLayerItemsPtr GetItems();

    virtual HRESULT STDMETHODCALLTYPE get_Items(CadLayerItems** result) = 0; /* 3 */

protected:
    ~CadLayerContents() = default;
};

// A collection: items count from 1.
struct CadLayerItems : IUnknown {
    LONG GetCount();
    CadLayerItemPtr GetItem(const _variant_t& index);

    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* result) = 0;                        /* 3 */
    virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, CadLayerItem** result) = 0; /* 4 */

protected:
    ~CadLayerItems() = default;
};

// An item is just the holder of an entity. Its type and its deletion are asked of the entity, not
// of the item.
struct CadLayerItem : IUnknown {
    CadEntityPtr GetEntity();

    virtual HRESULT STDMETHODCALLTYPE get_Entity(CadEntity** result) = 0; /* 3 */

protected:
    ~CadLayerItem() = default;
};

struct CadEntity : IUnknown {
    // Check this before turning the entity into a CadGraphicEntityPtr: the value 8 announces that
    // the query for that interface can succeed.
    LONG GetType();
    // The smart pointer still holds its reference after this call, but the entity is off the
    // layer, so drop the pointer. When deleting while walking CadLayerItems, count down from
    // GetCount to 1. If removing item 2 of 3 turns the old item 3 into item 2, an upward loop
    // would skip it, while a downward one has already passed it.
    void Delete();

    // 8: a graphic entity, which offers CadGraphicEntity
    virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* result) = 0; /* 3 */
    // removes the entity from its layer
    virtual HRESULT STDMETHODCALLTYPE raw_Delete() = 0; /* 4 */

protected:
    ~CadEntity() = default;
};

// Derives from IUnknown, not from CadEntity, so it has to be obtained through QueryInterface.
// Forcing a cast would call wrong methods: slot 3 is get_Type in CadEntity but get_SideA here.
struct CadGraphicEntity : IUnknown {
    CadGraphicSidePtr GetSideA();
    CadGraphicSidePtr GetSideB();

    virtual HRESULT STDMETHODCALLTYPE get_SideA(CadGraphicSide** result) = 0; /* 3 */
    virtual HRESULT STDMETHODCALLTYPE get_SideB(CadGraphicSide** result) = 0; /* 4 */

protected:
    ~CadGraphicEntity() = default;
};

// The same interface serves the sides of an entity already on a layer and the sides of
// CadPlacementOptions, so code that sets a state or a graphic can work on either.
struct CadGraphicSide : IUnknown {
    LONG GetState();
    void PutState(LONG value);
    // Sets which graphic the side carries. The state is a separate value with a separate call, so
    // setting one does not pass the other to the server.
    void PutGraphic(CadGraphic* value);

    // 1: shown
    virtual HRESULT STDMETHODCALLTYPE get_State(LONG* result) = 0;        /* 3 */
    virtual HRESULT STDMETHODCALLTYPE put_State(LONG value) = 0;          /* 4 */
    virtual HRESULT STDMETHODCALLTYPE put_Graphic(CadGraphic* value) = 0; /* 5 */

protected:
    ~CadGraphicSide() = default;
};

struct CadLayerPlacer : IUnknown {
    // The graphic travels inside the options, so set it on a side of the options before this call.
    // The returned object carries a reference although it is of no use; coming back as an
    // IUnknownPtr, it is released even when the caller ignores it.
    IUnknownPtr Place(double x, double y, double width, double height, CadPlacementOptions* options);

    // places the graphic of the options on the layer; the object it gives is of no further use
    virtual HRESULT STDMETHODCALLTYPE raw_Place(double x, double y, double width, double height,
                                                CadPlacementOptions* options, IUnknown** result) = 0; /* 3 */

protected:
    ~CadLayerPlacer() = default;
};

// A collection: items count from 1.
struct CadGraphics : IUnknown {
    LONG GetCount();
    CadGraphicPtr GetItem(const _variant_t& index);
    // The settings come from CadSettingsFactory::CreateImportSettings and should have their values
    // put before this call, as the import happens here. The graphic joins the drawing's collection
    // but lies on no layer until it is placed.
    CadGraphicPtr Add(const _bstr_t& path, LONG flags, CadImportSettings* settings);

    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* result) = 0;                      /* 3 */
    virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, CadGraphic** result) = 0; /* 4 */
    // imports the file at path as a new graphic; Live Link passes flags 0
    virtual HRESULT STDMETHODCALLTYPE raw_Add(BSTR path, LONG flags, CadImportSettings* settings,
                                              CadGraphic** result) = 0; /* 5 */

protected:
    ~CadGraphics() = default;
};

struct CadGraphic : IUnknown {
    // A SHORT, unlike the LONG kinds of the other interfaces. The width is part of the binary
    // contract: the server writes 16 bits through the pointer, so the raw method must not be
    // declared with a LONG.
    SHORT GetKind();
    _bstr_t GetFilePath();
    // A status of 0 is an ordinary answer and not a failure, so it raises nothing and the caller
    // has to look for it.
    LONG GetStatus();

    virtual HRESULT STDMETHODCALLTYPE get_Kind(SHORT* result) = 0;    /* 3 */
    virtual HRESULT STDMETHODCALLTYPE get_FilePath(BSTR* result) = 0; /* 4 */
    // 0: must be placed again
    virtual HRESULT STDMETHODCALLTYPE get_Status(LONG* result) = 0; /* 5 */

protected:
    ~CadGraphic() = default;
};

// Each call asks the server for an object and hands its reference to the caller, whose smart
// pointer releases it.
struct CadSettingsFactory : IUnknown {
    CadImportSettingsPtr CreateImportSettings();
    CadPlacementOptionsPtr CreatePlacementOptions();
    Cad3DOptionsPtr Create3DOptions();

    virtual HRESULT STDMETHODCALLTYPE raw_CreateImportSettings(CadImportSettings** result) = 0;     /* 3 */
    virtual HRESULT STDMETHODCALLTYPE raw_CreatePlacementOptions(CadPlacementOptions** result) = 0; /* 4 */
    virtual HRESULT STDMETHODCALLTYPE raw_Create3DOptions(Cad3DOptions** result) = 0;               /* 5 */

protected:
    ~CadSettingsFactory() = default;
};

// Four writable values; the third is the import quality.
struct CadImportSettings : IUnknown {
    // The values are put one call at a time. If one call raises, those put before it have already
    // reached the object, so a half-filled object should be dropped rather than used for an
    // import.
    void PutFirst(LONG value);
    void PutSecond(LONG value);
    void PutThird(LONG value);
    void PutFourth(LONG value);

    // The four setters share one signature, so the compiler cannot notice when two of them change
    // places; a quality meant for slot 5 would then silently land in another value.
    virtual HRESULT STDMETHODCALLTYPE put_First(LONG value) = 0;  /* 3 */
    virtual HRESULT STDMETHODCALLTYPE put_Second(LONG value) = 0; /* 4 */
    virtual HRESULT STDMETHODCALLTYPE put_Third(LONG value) = 0;  /* 5 */
    virtual HRESULT STDMETHODCALLTYPE put_Fourth(LONG value) = 0; /* 6 */

protected:
    ~CadImportSettings() = default;
};

struct CadPlacementOptions : IUnknown {
    // Gives a side object and not a value. A graphic is attached by calling PutGraphic on that
    // object, since the options have no setter for it themselves.
    CadGraphicSidePtr GetSideA();
    CadGraphicSidePtr GetSideB();
    void PutFirst(LONG value);
    void PutSecond(LONG value);
    void PutThird(LONG value);

    virtual HRESULT STDMETHODCALLTYPE get_SideA(CadGraphicSide** result) = 0; /* 3 */
    virtual HRESULT STDMETHODCALLTYPE get_SideB(CadGraphicSide** result) = 0; /* 4 */
    virtual HRESULT STDMETHODCALLTYPE put_First(LONG value) = 0;              /* 5 */
    virtual HRESULT STDMETHODCALLTYPE put_Second(LONG value) = 0;             /* 6 */
    virtual HRESULT STDMETHODCALLTYPE put_Third(LONG value) = 0;              /* 7 */

protected:
    ~CadPlacementOptions() = default;
};

// Holds one value that can be read and written. A caller that changes it for a while has to read
// it first and put it back itself, on the error path as well.
struct CadApplicationSetting : IUnknown {
    LONG GetValue();
    void PutValue(LONG value);

    virtual HRESULT STDMETHODCALLTYPE get_Value(LONG* result) = 0; /* 3 */
    virtual HRESULT STDMETHODCALLTYPE put_Value(LONG value) = 0;   /* 4 */

protected:
    ~CadApplicationSetting() = default;
};

// The 3D counterpart of CadLayerContents, with one more level to walk: GetItems, GetItem,
// GetContent, and from there the layer reference.
struct Cad3DContents : IUnknown {
    Cad3DItemsPtr GetItems();

    virtual HRESULT STDMETHODCALLTYPE get_Items(Cad3DItems** result) = 0; /* 3 */

protected:
    ~Cad3DContents() = default;
};

// A collection: items count from 1.
struct Cad3DItems : IUnknown {
    LONG GetCount();
    Cad3DItemPtr GetItem(const _variant_t& index);

    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* result) = 0;                     /* 3 */
    virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, Cad3DItem** result) = 0; /* 4 */

protected:
    ~Cad3DItems() = default;
};

// A holder like CadLayerItem, but what it holds is a Cad3DContent, whose kind decides which
// further interface it offers.
struct Cad3DItem : IUnknown {
    Cad3DContentPtr GetContent();

    virtual HRESULT STDMETHODCALLTYPE get_Content(Cad3DContent** result) = 0; /* 3 */

protected:
    ~Cad3DItem() = default;
};

struct Cad3DContent : IUnknown {
    // Here 0 is the value to look for, so a kind of 0 must not be read as none or unknown.
    LONG GetKind();

    // 0: a layer reference, which offers Cad3DLayerReference
    virtual HRESULT STDMETHODCALLTYPE get_Kind(LONG* result) = 0; /* 3 */

protected:
    ~Cad3DContent() = default;
};

struct Cad3DLayerReference : IUnknown {
    // The settings are obtained in steps: CadSettingsFactory::Create3DOptions, then
    // GetGraphicSettings, then the setters, and finally this call with the filled object.
    void ApplyGraphicSettings(Cad3DGraphicSettings* settings);
    _bstr_t GetLayerIdentifier();

    virtual HRESULT STDMETHODCALLTYPE raw_ApplyGraphicSettings(Cad3DGraphicSettings* settings) = 0; /* 3 */
    // the identifier of the referenced layer
    virtual HRESULT STDMETHODCALLTYPE get_LayerIdentifier(BSTR* result) = 0; /* 4 */

protected:
    ~Cad3DLayerReference() = default;
};

// Has no values of its own; it exists as the way to a Cad3DGraphicSettings, which the factory does
// not create directly.
struct Cad3DOptions : IUnknown {
    Cad3DGraphicSettingsPtr GetGraphicSettings();

    virtual HRESULT STDMETHODCALLTYPE get_GraphicSettings(Cad3DGraphicSettings** result) = 0; /* 3 */

protected:
    ~Cad3DOptions() = default;
};

// Five writable values; the fifth is the 3D quality.
struct Cad3DGraphicSettings : IUnknown {
    // Like the setters of CadImportSettings, these act one by one. The quality is the fifth value
    // here but the third there, so the two sets of calls are not interchangeable.
    void PutFirst(LONG value);
    void PutSecond(LONG value);
    void PutThird(LONG value);
    void PutFourth(LONG value);
    void PutFifth(LONG value);

    virtual HRESULT STDMETHODCALLTYPE put_First(LONG value) = 0;  /* 3 */
    virtual HRESULT STDMETHODCALLTYPE put_Second(LONG value) = 0; /* 4 */
    virtual HRESULT STDMETHODCALLTYPE put_Third(LONG value) = 0;  /* 5 */
    virtual HRESULT STDMETHODCALLTYPE put_Fourth(LONG value) = 0; /* 6 */
    virtual HRESULT STDMETHODCALLTYPE put_Fifth(LONG value) = 0;  /* 7 */

protected:
    ~Cad3DGraphicSettings() = default;
};
