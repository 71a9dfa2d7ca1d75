// Host suites over documents: the document itself, layers, art, swatches, colours, artboards,
// views and the document list.
#pragma once

#include "AITypes.h"

// Art types.
constexpr ai_int16 kUnknownArt = 0;
// Codes that GetArtType reports. The numbering has gaps (3 is followed by 7, 9 by 11), so code
// that branches on the type needs a path for values not named here.
constexpr ai_int16 kGroupArt = 1;
constexpr ai_int16 kPathArt = 2;
constexpr ai_int16 kCompoundPathArt = 3;
constexpr ai_int16 kPlacedArt = 7;
constexpr ai_int16 kRasterArt = 9;
constexpr ai_int16 kSymbolArt = 11;
constexpr ai_int16 kTextFrameArt = 12;

// Paint orders.
constexpr ai_int16 kPlaceAbove = 1;
// Values for the paintOrder argument of InsertLayer and DuplicateArt. 1 to 4 place the new item
// relative to the layer or object passed with them; 5 and 6 name an end of the whole stack
// instead.
constexpr ai_int16 kPlaceBelow = 2;
constexpr ai_int16 kPlaceInsideOnTop = 3;
constexpr ai_int16 kPlaceInsideOnBottom = 4;
constexpr ai_int16 kPlaceAboveAll = 5;
constexpr ai_int16 kPlaceBelowAll = 6;

// Art user attributes.
constexpr ai_int32 kArtSelected = 1;
// These are single bits and can be combined: locked and hidden together are 2 | 4 = 6. A new
// attribute needs an unused bit, not the next number.
constexpr ai_int32 kArtLocked = 2;
constexpr ai_int32 kArtHidden = 4;

// Document colour models.
constexpr ai_int16 kDocGrayColor = 0;
// The values SetDocumentColorModel takes.
constexpr ai_int16 kDocRGBColor = 1;
constexpr ai_int16 kDocCMYKColor = 2;

// A suite is asked for by this name together with the version below, through the basic suite in
// SPMessageData. The spelling is part of the contract, spaces included.
inline constexpr const char kAIDocumentSuite[] = "AI Document Suite";
// Name and version together select one table layout. The slot numbers below belong to this
// version, so raising the number means checking the positions again.
inline constexpr ai_int32 kAIDocumentSuiteVersion = 20;

// The current document. [main-thread]
struct AIDocumentSuite {
    // Hands out a path handle, which the caller releases with AIFilePathSuite::DisposeFilePath.
    AIErr (*GetDocumentFilePath)(AIFilePathHandle* file); /* 0 */
    // Holds the position of a table entry that is not declared by name. Calls go through
    // positions, so removing one of these would shift the functions after it and make a call land
    // on a different entry.
    AI_RESERVED(1);
    AI_RESERVED(2);
    AI_RESERVED(3);
    AI_RESERVED(4);
    AI_RESERVED(5);
    AI_RESERVED(6);
    AI_RESERVED(7);
    AI_RESERVED(8);
    AI_RESERVED(9);
    AI_RESERVED(10);
    AI_RESERVED(11);
    AI_RESERVED(12);
    AI_RESERVED(13);
    AI_RESERVED(14);
    // The handle is turned into readable text by AIFileFormatSuite::GetFileFormatName.
    AIErr (*GetDocumentFileFormat)(AIFileFormatHandle* fileFormat); /* 15 */
    AI_RESERVED(16);
    AI_RESERVED(17);
    AI_RESERVED(18);
    AI_RESERVED(19);
    // Source of the handle that AISwatchListSuite::GetSwatchList and AIDocumentListSuite::Save
    // need; the other functions of this table take no document and act on the current one.
    AIErr (*GetDocument)(AIDocumentHandle* document); /* 20 */
    AI_RESERVED(21);
    AI_RESERVED(22);
    AI_RESERVED(23);
    AI_RESERVED(24);
    AI_RESERVED(25);
    AI_RESERVED(26);
    AI_RESERVED(27);
    AI_RESERVED(28);
    AI_RESERVED(29);
    AI_RESERVED(30);
    // Takes one of the kDoc...Color values as a 16-bit number, whereas AIDocumentListSuite::Open
    // has a 32-bit colorModel.
    AIErr (*SetDocumentColorModel)(ai_int16 colorModel); /* 31 */
    AI_RESERVED(32);
    AI_RESERVED(33);
    AI_RESERVED(34);
    AI_RESERVED(35);
    AI_RESERVED(36);
    AI_RESERVED(37);
    AI_RESERVED(38);
    AI_RESERVED(39);
    AI_RESERVED(40);
    AI_RESERVED(41);
    AI_RESERVED(42);
    AI_RESERVED(43);
    AI_RESERVED(44);
    AI_RESERVED(45);
    AI_RESERVED(46);
    AI_RESERVED(47);
    // The result is a plain character pointer, not a host string handle, so
    // AIUnicodeStringSuite::Destroy does not apply to it.
    AIErr (*GetDocumentXAP)(const char** xmp); /* 48 */
};
// Ties a member to its slot number, which also stands in the comment beside the declaration. To
// declare a further function, replace the AI_RESERVED entry with its number and add a line here;
// the entries around it keep their places. With 8-byte pointers, slot 48 starts at byte 384.
AI_SLOT(AIDocumentSuite, GetDocumentFilePath, 0);
AI_SLOT(AIDocumentSuite, GetDocumentFileFormat, 15);
AI_SLOT(AIDocumentSuite, GetDocument, 20);
AI_SLOT(AIDocumentSuite, SetDocumentColorModel, 31);
AI_SLOT(AIDocumentSuite, GetDocumentXAP, 48);

inline constexpr const char kAIFileFormatSuite[] = "AI File Format Suite";
inline constexpr ai_int32 kAIFileFormatSuiteVersion = 15;

// File formats the host reads and writes. [main-thread]
struct AIFileFormatSuite {
    AI_RESERVED(0);
    // Gives plain characters behind a const pointer, so the caller may read the name but not
    // change it. The handle comes from AIDocumentSuite::GetDocumentFileFormat.
    AIErr (*GetFileFormatName)(AIFileFormatHandle fileFormat, const char** name); /* 1 */
};
AI_SLOT(AIFileFormatSuite, GetFileFormatName, 1);

inline constexpr const char kAILayerSuite[] = "AI Layer Suite";
inline constexpr ai_int32 kAILayerSuiteVersion = 13;

// Layers of the current document. [main-thread]
struct AILayerSuite {
    AIErr (*CountLayers)(ai_int32* count); /* 0 */
    AI_RESERVED(1);
    // The current layer is state of the document. Code that switches it for a while can read it
    // here first and hand the same handle to SetCurrentLayer afterwards.
    AIErr (*GetCurrentLayer)(AILayerHandle* layer); /* 2 */
    AIErr (*SetCurrentLayer)(AILayerHandle layer);  /* 3 */
    AI_RESERVED(4);
    AI_RESERVED(5);
    // The new layer's place is given by paintOrder relative to layer. Title, colour and the other
    // properties are not arguments; they are set afterwards through newLayer.
    AIErr (*InsertLayer)(AILayerHandle layer, ai_int16 paintOrder, AILayerHandle* newLayer); /* 6 */
    AI_RESERVED(7);
    AI_RESERVED(8);
    // The title is a host string, so text held as bytes first goes through
    // AIUnicodeStringSuite::Initialize, and the caller still has that string to destroy.
    AIErr (*SetLayerTitle)(AILayerHandle layer, AIUnicodeStringHandle title); /* 9 */
    AI_RESERVED(10);
    // The colour is passed by value, so the size and layout of AIRGBColor are part of the calling
    // contract, not just of the caller's data.
    AIErr (*SetLayerColor)(AILayerHandle layer, AIRGBColor color); /* 11 */
    AI_RESERVED(12);
    AI_RESERVED(13);
    AI_RESERVED(14);
    AI_RESERVED(15);
    AI_RESERVED(16);
    AIErr (*SetLayerEditable)(AILayerHandle layer, AIBoolean editable); /* 17 */
    AI_RESERVED(18);
    AI_RESERVED(19);
    AI_RESERVED(20);
    AI_RESERVED(21);
    AI_RESERVED(22);
    AI_RESERVED(23);
    // The result comes first and the title second, unlike InsertLayer, where the output is the
    // last argument.
    AIErr (*GetLayerByTitle)(AILayerHandle* layer, AIUnicodeStringHandle title); /* 24 */
    AI_RESERVED(25);
    AI_RESERVED(26);
    AI_RESERVED(27);
    AI_RESERVED(28);
    AI_RESERVED(29);
    AIErr (*SetLayerIsTemplate)(AILayerHandle layer, AIBoolean isTemplate); /* 30 */
};
AI_SLOT(AILayerSuite, CountLayers, 0);
AI_SLOT(AILayerSuite, GetCurrentLayer, 2);
AI_SLOT(AILayerSuite, SetCurrentLayer, 3);
AI_SLOT(AILayerSuite, InsertLayer, 6);
AI_SLOT(AILayerSuite, SetLayerTitle, 9);
AI_SLOT(AILayerSuite, SetLayerColor, 11);
AI_SLOT(AILayerSuite, SetLayerEditable, 17);
AI_SLOT(AILayerSuite, GetLayerByTitle, 24);
AI_SLOT(AILayerSuite, SetLayerIsTemplate, 30);

inline constexpr const char kAIArtSuite[] = "AI Art Suite";
inline constexpr ai_int32 kAIArtSuiteVersion = 21;

// Art objects of the current document. [main-thread]
struct AIArtSuite {
    AI_RESERVED(0);
    // Acts on the document's art itself. To drop an object from a collection and leave the
    // document alone, use AIArtSetSuite::RemoveArtFromArtSet. A handle must not be used again
    // after its art is disposed.
    AIErr (*DisposeArt)(AIArtHandle art); /* 1 */
    AI_RESERVED(2);
    // paintOrder is read relative to prep, not to the source art: with kPlaceInsideOnTop the copy
    // goes into prep as its topmost child.
    AIErr (*DuplicateArt)(AIArtHandle art, ai_int16 paintOrder, AIArtHandle prep,
                          AIArtHandle* newArt);                         /* 3 */
    // Gives one object. The art of a layer as a collection comes from AIArtSetSuite::LayerArtSet.
    AIErr (*GetFirstArtOfLayer)(AILayerHandle layer, AIArtHandle* art); /* 4 */
    AI_RESERVED(5);
    AIErr (*GetArtType)(AIArtHandle art, ai_int16* type); /* 6 */
    AI_RESERVED(7);
    // whichAttr selects the bits to change and attr holds their new values. Passing (kArtLocked,
    // kArtLocked) locks, (kArtLocked, 0) unlocks, and in both cases the selected and hidden bits
    // stay as they were.
    AIErr (*SetArtUserAttr)(AIArtHandle art, ai_int32 whichAttr, ai_int32 attr); /* 8 */
    AIErr (*GetArtParent)(AIArtHandle art, AIArtHandle* parent);                 /* 9 */
    AI_RESERVED(10);
    AI_RESERVED(11);
    AI_RESERVED(12);
    // Takes no flags, so a caller that must choose how the bounds are measured uses
    // GetArtTransformBounds.
    AIErr (*GetArtBounds)(AIArtHandle art, AIRealRect* bounds); /* 13 */
    AI_RESERVED(14);
    AI_RESERVED(15);
    AI_RESERVED(16);
    // The bounds of the art under the transform (null: as it stands), measured as the flags say.
    AIErr (*GetArtTransformBounds)(AIArtHandle art, const AIRealMatrix* transform, ai_int32 flags,
                                   AIRealRect* bounds); /* 17 */
};
AI_SLOT(AIArtSuite, DisposeArt, 1);
AI_SLOT(AIArtSuite, DuplicateArt, 3);
AI_SLOT(AIArtSuite, GetFirstArtOfLayer, 4);
AI_SLOT(AIArtSuite, GetArtType, 6);
AI_SLOT(AIArtSuite, GetArtParent, 9);
AI_SLOT(AIArtSuite, SetArtUserAttr, 8);
AI_SLOT(AIArtSuite, GetArtBounds, 13);
AI_SLOT(AIArtSuite, GetArtTransformBounds, 17);

inline constexpr const char kAIArtSetSuite[] = "AI Art Set Suite";
inline constexpr ai_int32 kAIArtSetSuiteVersion = 9;

// Ordered sets of art objects; every set made is disposed by the caller. [main-thread]
struct AIArtSetSuite {
    // Makes the set that LayerArtSet then fills. A failure between the two still leaves a set to
    // dispose.
    AIErr (*NewArtSet)(AIArtSet* artSet);                                       /* 0 */
    // Takes the address of the set variable, while the calls that read or change a set take the
    // set itself.
    AIErr (*DisposeArtSet)(AIArtSet* artSet);                                   /* 1 */
    // Counts and indexes are std::size_t, so a loop that runs downwards must test before it
    // subtracts: 0 minus 1 wraps to the largest value.
    AIErr (*CountArtSet)(AIArtSet artSet, std::size_t* count);                  /* 2 */
    AIErr (*IndexArtSet)(AIArtSet artSet, std::size_t index, AIArtHandle* art); /* 3 */
    AI_RESERVED(4);
    AI_RESERVED(5);
    AI_RESERVED(6);
    // The set is an argument, not a result: it must have been made with NewArtSet before this
    // call.
    AIErr (*LayerArtSet)(AILayerHandle layer, AIArtSet artSet); /* 7 */
    AI_RESERVED(8);
    AI_RESERVED(9);
    AI_RESERVED(10);
    // The position is the previous object itself, so there is no iterator to create or free.
    AIErr (*NextInArtSet)(AIArtSet artSet, AIArtHandle prevArt, AIArtHandle* nextArt); /* 11 */
    AI_RESERVED(12);
    // Shortens the set while its order stays. After removing index 2 of 5, the former index 3 is
    // at 2, so a loop that counts upwards must not advance after a removal.
    AIErr (*RemoveArtFromArtSet)(AIArtSet artSet, AIArtHandle art); /* 13 */
};
AI_SLOT(AIArtSetSuite, NewArtSet, 0);
AI_SLOT(AIArtSetSuite, DisposeArtSet, 1);
AI_SLOT(AIArtSetSuite, CountArtSet, 2);
AI_SLOT(AIArtSetSuite, IndexArtSet, 3);
AI_SLOT(AIArtSetSuite, LayerArtSet, 7);
AI_SLOT(AIArtSetSuite, NextInArtSet, 11);
AI_SLOT(AIArtSetSuite, RemoveArtFromArtSet, 13);

inline constexpr const char kAISwatchListSuite[] = "AI Swatch List Suite";
inline constexpr ai_int32 kAISwatchListSuiteVersion = 7;

// The document's swatches. [main-thread]
struct AISwatchListSuite {
    // Returns the count itself, not an AIErr, so a result other than 0 is no failure.
    ai_int32 (*CountSwatches)(AISwatchListRef list); /* 0 */
    AI_RESERVED(1);
    AI_RESERVED(2);
    // Also returns its result directly. There is no error code to tell why a swatch could not be
    // given.
    AISwatchRef (*GetNthSwatch)(AISwatchListRef list, ai_int32 index); /* 3 */
    AI_RESERVED(4);
    AI_RESERVED(5);
    AI_RESERVED(6);
    AIErr (*GetAIColor)(AISwatchRef swatch, AIColor* color); /* 7 */
    AI_RESERVED(8);
    // Gives a host string that the caller destroys; in a loop over the swatches that is one string
    // per pass.
    AIErr (*GetSwatchName)(AISwatchRef swatch, AIUnicodeStringHandle* name); /* 9 */
    AI_RESERVED(10);
    // The starting point for reading swatches: the document gives the list, the list gives a
    // swatch by index, and the swatch gives its colour and name.
    AIErr (*GetSwatchList)(AIDocumentHandle document, AISwatchListRef* list); /* 11 */
};
AI_SLOT(AISwatchListSuite, CountSwatches, 0);
AI_SLOT(AISwatchListSuite, GetNthSwatch, 3);
AI_SLOT(AISwatchListSuite, GetAIColor, 7);
AI_SLOT(AISwatchListSuite, GetSwatchName, 9);
AI_SLOT(AISwatchListSuite, GetSwatchList, 11);

inline constexpr const char kAICustomColorSuite[] = "AI Custom Color Suite";
inline constexpr ai_int32 kAICustomColorSuiteVersion = 8;

// Custom (spot) colours. [main-thread]
struct AICustomColorSuite {
    AI_RESERVED(0);
    AI_RESERVED(1);
    // Copies the description behind the handle into the caller's record.
    AIErr (*GetCustomColor)(AICustomColorHandle customColor, AICustomColor* color); /* 2 */
};
AI_SLOT(AICustomColorSuite, GetCustomColor, 2);

inline constexpr const char kAIPathStyleSuite[] = "AI Path Style Suite";
inline constexpr ai_int32 kAIPathStyleSuiteVersion = 14;

// Paint of art objects. [main-thread]
struct AIPathStyleSuite {
    AI_RESERVED(0);
    AI_RESERVED(1);
    AI_RESERVED(2);
    AI_RESERVED(3);
    AI_RESERVED(4);
    AI_RESERVED(5);
    AI_RESERVED(6);
    AI_RESERVED(7);
    AI_RESERVED(8);
    // The answer arrives in usesColor and the returned code tells only whether the question could
    // be answered, so both must be looked at. The two match flags decide whether tint counts in
    // the comparison.
    AIErr (*ObjectUsesAIColor)(AIArtHandle art, const AIColor* color, AIBoolean matchColorTint,
                               AIBoolean matchTintPercent, AIBoolean* usesColor); /* 9 */
};
AI_SLOT(AIPathStyleSuite, ObjectUsesAIColor, 9);

inline constexpr const char kAIArtboardSuite[] = "AI Artboard Suite";
inline constexpr ai_int32 kAIArtboardSuiteVersion = 6;

// Artboards; lists and property records are disposed by the caller. [main-thread]
struct AIArtboardSuite {
    // Creates the property record that GetArtboardProperties later fills. One record can serve
    // several artboards in turn, with a single Dispose at the end.
    AIErr (*Init)(AIArtboardPropertiesHandle* properties); /* 0 */
    AI_RESERVED(1);
    AIErr (*Dispose)(AIArtboardPropertiesHandle properties);                               /* 2 */
    AIErr (*GetPosition)(AIArtboardPropertiesHandle properties, AIRealRect* bounds);       /* 3 */
    // Changes the property record alone: it is given neither list nor index. To move an artboard,
    // read its record with GetArtboardProperties, set the position, then pass the record to
    // Update.
    AIErr (*SetPosition)(AIArtboardPropertiesHandle properties, const AIRealRect* bounds); /* 4 */
    AI_RESERVED(5);
    AI_RESERVED(6);
    AI_RESERVED(7);
    AI_RESERVED(8);
    AI_RESERVED(9);
    AI_RESERVED(10);
    // The list is released with ReleaseArtboardList, separately from property records, which go to
    // Dispose. An early return has to take care of both.
    AIErr (*GetArtboardList)(AIArtboardListHandle* list);    /* 11 */
    AIErr (*ReleaseArtboardList)(AIArtboardListHandle list); /* 12 */
    AI_RESERVED(13);
    AI_RESERVED(14);
    AI_RESERVED(15);
    // Gives the index that Update and GetArtboardProperties take with the same list.
    AIErr (*GetActive)(AIArtboardListHandle list, ai_int32* index); /* 16 */
    AI_RESERVED(17);
    // Writes the record back to the artboard at index.
    AIErr (*Update)(AIArtboardListHandle list, ai_int32 index,
                    AIArtboardPropertiesHandle properties); /* 18 */
    AIErr (*GetArtboardProperties)(AIArtboardListHandle list, ai_int32 index,
                                   AIArtboardPropertiesHandle properties); /* 19 */
};
AI_SLOT(AIArtboardSuite, Init, 0);
AI_SLOT(AIArtboardSuite, Dispose, 2);
AI_SLOT(AIArtboardSuite, GetPosition, 3);
AI_SLOT(AIArtboardSuite, SetPosition, 4);
AI_SLOT(AIArtboardSuite, GetArtboardList, 11);
AI_SLOT(AIArtboardSuite, ReleaseArtboardList, 12);
AI_SLOT(AIArtboardSuite, GetActive, 16);
AI_SLOT(AIArtboardSuite, Update, 18);
AI_SLOT(AIArtboardSuite, GetArtboardProperties, 19);

inline constexpr const char kAIRealMathSuite[] = "AI Real Math Suite";
inline constexpr ai_int32 kAIRealMathSuiteVersion = 5;

// Geometry helpers. [main-thread]
struct AIRealMathSuite {
    AI_RESERVED(0);
    AI_RESERVED(1);
    AI_RESERVED(2);
    AI_RESERVED(3);
    AI_RESERVED(4);
    AI_RESERVED(5);
    AI_RESERVED(6);
    AI_RESERVED(7);
    AI_RESERVED(8);
    AI_RESERVED(9);
    AI_RESERVED(10);
    AI_RESERVED(11);
    AI_RESERVED(12);
    AI_RESERVED(13);
    AI_RESERVED(14);
    AI_RESERVED(15);
    AI_RESERVED(16);
    AI_RESERVED(17);
    AI_RESERVED(18);
    AI_RESERVED(19);
    AI_RESERVED(20);
    AI_RESERVED(21);
    AI_RESERVED(22);
    AI_RESERVED(23);
    AI_RESERVED(24);
    AI_RESERVED(25);
    AI_RESERVED(26);
    AI_RESERVED(27);
    // Gives the smallest rectangle that covers both: spans 0 to 10 and 5 to 20 give 0 to 20. The
    // bounds of many objects are gathered pair by pair, starting from those of the first. It
    // returns nothing, so there is no code to check.
    void (*AIRealRectUnion)(const AIRealRect* a, const AIRealRect* b, AIRealRect* result); /* 28 */
};
AI_SLOT(AIRealMathSuite, AIRealRectUnion, 28);

inline constexpr const char kAIDocumentListSuite[] = "AI Document List Suite";
inline constexpr ai_int32 kAIDocumentListSuiteVersion = 11;

// Opening and saving documents. [main-thread]
struct AIDocumentListSuite {
    AI_RESERVED(0);
    AI_RESERVED(1);
    AI_RESERVED(2);
    // Needs a path handle, so a path held as text first goes through
    // AIFilePathSuite::NewFilePathFromString. The opened document comes back through the last
    // argument.
    AIErr (*Open)(AIFilePathHandle file, ai_int32 colorModel, ai_int32 dialogStatus, AIBoolean forceCopy,
                  AIDocumentHandle* document); /* 3 */
    AI_RESERVED(4);
    // Names its document explicitly, so it does not depend on which one is current.
    AIErr (*Save)(AIDocumentHandle document); /* 5 */
};
AI_SLOT(AIDocumentListSuite, Open, 3);
AI_SLOT(AIDocumentListSuite, Save, 5);

inline constexpr const char kAIDocumentViewSuite[] = "AI Document View Suite";
inline constexpr ai_int32 kAIDocumentViewSuiteVersion = 15;

// The document views; a null view means the current one. [main-thread]
struct AIDocumentViewSuite {
    // The visible area depends on the zoom, so bounds read before SetDocumentViewZoom no longer
    // describe the view after it.
    AIErr (*GetDocumentViewBounds)(AIDocumentViewHandle view, AIRealRect* bounds); /* 0 */
    AI_RESERVED(1);
    // Moves the view by its centre point, whereas GetDocumentViewBounds gives a rectangle. To
    // restore a saved view, compute the midpoint: edges 100 and 300 give 200.
    AIErr (*SetDocumentViewCenter)(AIDocumentViewHandle view, const AIRealPoint* center); /* 2 */
    AI_RESERVED(3);
    AIErr (*GetDocumentViewZoom)(AIDocumentViewHandle view, AIReal* zoom); /* 4 */
    AIErr (*SetDocumentViewZoom)(AIDocumentViewHandle view, AIReal zoom);  /* 5 */
};
AI_SLOT(AIDocumentViewSuite, GetDocumentViewBounds, 0);
AI_SLOT(AIDocumentViewSuite, SetDocumentViewCenter, 2);
AI_SLOT(AIDocumentViewSuite, GetDocumentViewZoom, 4);
AI_SLOT(AIDocumentViewSuite, SetDocumentViewZoom, 5);
