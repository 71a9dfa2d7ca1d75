// AI Layer, AI Art, AI Art Set and AI Path Style: the layers and art of the current document and
// the art sets the plug-in makes.
#include <algorithm>

#include "SuiteCall.h"
#include "suites/SuiteTables.h"

namespace sim {

namespace {

// Out() is null for a handle and zero for a number, so one template serves both. A null pointer is
// answered with bad parameter even though there is no document either, which lets callers return
// this result directly.
template <typename Out> AIErr NoDocument(Out* out)
{
    if (out == nullptr) {
        return kBadParameterErr;
    }
    *out = Out();
    return kNoDocumentErr;
}

// A layer of the current document, with the answer for a call that names another.
LayerRecord* FindLayer(HostState& host, AILayerHandle layer, AIErr& result)
{
    LayerRecord* record = host.documents.layers.Find(layer);
    // Having no document outranks a bad handle, so the record found above is judged only after
    // this test.
    if (host.documents.Current() == nullptr) {
        result = kNoDocumentErr;
        return nullptr;
    }
    // A live layer of another open document is refused with the same answer as a handle that is
    // not live. Callers may use the returned record without checking its document again.
    result = record != nullptr && host.documents.InCurrentDocument(*record) ? kNoErr : kBadParameterErr;
    return result == kNoErr ? record : nullptr;
}

// Art of the current document.
ArtRecord* FindArt(HostState& host, AIArtHandle art, AIErr& result)
{
    ArtRecord* record = host.documents.art.Find(art);
    // Follows the same order as FindLayer: no document first, then a handle that is dead or
    // belongs to another document.
    if (host.documents.Current() == nullptr) {
        result = kNoDocumentErr;
        return nullptr;
    }
    result = record != nullptr && host.documents.InCurrentDocument(*record) ? kNoErr : kBadParameterErr;
    return result == kNoErr ? record : nullptr;
}

// Top-level layers only, as the host counts them.
AIErr CountLayers(HostState& host, ai_int32* count)
{
    const DocumentRecord* document = host.documents.Current();
    if (document == nullptr) {
        return NoDocument(count);
    }
    *count = static_cast<ai_int32>(document->layers.size());
    return kNoErr;
}

AIErr GetCurrentLayer(HostState& host, AILayerHandle* layer)
{
    const DocumentRecord* document = host.documents.Current();
    if (document == nullptr) {
        return NoDocument(layer);
    }
    *layer = document->currentLayer;
    return kNoErr;
}

AIErr SetCurrentLayer(HostState& host, AILayerHandle layer)
{
    AIErr result = kNoErr;
    if (FindLayer(host, layer, result) != nullptr) {
        // Current() cannot be null here, because FindLayer gives a layer only when there is a
        // current document.
        host.documents.Current()->currentLayer = layer;
    }
    return result;
}

// The neighbouring layer and the paint order are not checked here. The document store judges them
// together, and a null handle from it becomes bad parameter.
AIErr InsertLayer(HostState& host, AILayerHandle layer, ai_int16 paintOrder, AILayerHandle* newLayer)
{
    if (host.documents.Current() == nullptr) {
        return NoDocument(newLayer);
    }
    *newLayer = host.documents.InsertLayer(layer, paintOrder);
    return *newLayer == nullptr ? kBadParameterErr : kNoErr;
}

AIErr SetLayerTitle(HostState& host, AILayerHandle layer, AIUnicodeStringHandle title)
{
    AIErr result = kNoErr;
    LayerRecord* record = FindLayer(host, layer, result);
    const HostString* text = host.strings.Find(title);
    // When both handles are bad, the layer's error is the one reported.
    if (record == nullptr || text == nullptr) {
        return record == nullptr ? result : kBadParameterErr;
    }
    record->title = text->text;
    // The title lookup kept with the document must be dropped on a rename, or GetLayerByTitle
    // could still answer from the old title. The document is found for certain, since FindLayer
    // has just shown that the layer belongs to the current one.
    host.documents.documents.Find(record->document)->layersByTitle.reset();
    return kNoErr;
}

AIErr SetLayerColor(HostState& host, AILayerHandle layer, AIRGBColor color)
{
    AIErr result = kNoErr;
    if (LayerRecord* record = FindLayer(host, layer, result); record != nullptr) {
        record->colour = color;
    }
    return result;
}

// Any value other than zero counts as true. Only the flag is stored; this call does not touch the
// art in the layer.
AIErr SetLayerEditable(HostState& host, AILayerHandle layer, AIBoolean editable)
{
    AIErr result = kNoErr;
    if (LayerRecord* record = FindLayer(host, layer, result); record != nullptr) {
        record->editable = editable != 0;
    }
    return result;
}

// The first layer, depth first from the top, whose title is exactly the string; none is no error.
AIErr GetLayerByTitle(HostState& host, AILayerHandle* layer, AIUnicodeStringHandle title)
{
    DocumentRecord* document = host.documents.Current();
    if (document == nullptr) {
        return NoDocument(layer);
    }
    // A missing document is reported before a bad title handle. When both are good but no layer
    // matches, the call returns kNoErr, so the caller must test the layer handle and not just the
    // error.
    const HostString* text = host.strings.Find(title);
    if (layer == nullptr || text == nullptr) {
        return kBadParameterErr;
    }
    *layer = host.documents.LayerTitled(*document, text->text);
    return kNoErr;
}

// Sets this one flag and leaves the layer's editable state and colour alone.
AIErr SetLayerIsTemplate(HostState& host, AILayerHandle layer, AIBoolean isTemplate)
{
    AIErr result = kNoErr;
    if (LayerRecord* record = FindLayer(host, layer, result); record != nullptr) {
        record->isTemplate = isTemplate != 0;
    }
    return result;
}

AIErr DisposeArt(HostState& host, AIArtHandle art)
{
    AIErr result = kNoErr;
    const ArtRecord* record = FindArt(host, art, result);
    if (record == nullptr) {
        return result;
    }
    // A null parent marks the group that a layer record points to. Disposing of it would leave the
    // layer holding a dead handle, which GetFirstArtOfLayer and LayerArtSet both use.
    if (record->parent == nullptr) {
        return kBadParameterErr; // a layer's own group goes with its layer
    }
    host.documents.DisposeArt(art);
    return kNoErr;
}

AIErr DuplicateArt(HostState& host, AIArtHandle art, ai_int16 paintOrder, AIArtHandle prep,
                   AIArtHandle* newArt)
{
    if (newArt == nullptr) {
        return kBadParameterErr;
    }
    *newArt = nullptr;
    AIErr result = kNoErr;
    // The art is checked before prep, and the second lookup is skipped when the first fails, so
    // result holds the error of the first bad handle. Both must belong to the current document.
    if (FindArt(host, art, result) == nullptr || FindArt(host, prep, result) == nullptr) {
        return result;
    }
    // The copy is made before its place is known to be valid, so it exists for a moment outside
    // the layer tree.
    AIArtHandle copy = host.documents.CopyArt(art);
    if (!host.documents.PlaceArt(copy, prep, paintOrder)) {
        // The copy has no place in the document and its handle was never given out, so without
        // this nothing could reach it or dispose of it.
        host.documents.DisposeArt(copy);
        return kBadParameterErr;
    }
    *newArt = copy;
    return kNoErr;
}

// Gives the layer's own group, not the first object inside it. GetArtParent answers null for this
// group, and DisposeArt refuses it.
AIErr GetFirstArtOfLayer(HostState& host, AILayerHandle layer, AIArtHandle* art)
{
    if (art == nullptr) {
        return kBadParameterErr;
    }
    *art = nullptr;
    AIErr result = kNoErr;
    if (const LayerRecord* record = FindLayer(host, layer, result); record != nullptr) {
        *art = record->group;
    }
    return result;
}

// The type is set to unknown before the lookup, so a failed call leaves a definite value and not
// whatever the caller had.
AIErr GetArtType(HostState& host, AIArtHandle art, ai_int16* type)
{
    if (type == nullptr) {
        return kBadParameterErr;
    }
    *type = kUnknownArt;
    AIErr result = kNoErr;
    if (const ArtRecord* record = FindArt(host, art, result); record != nullptr) {
        *type = record->type;
    }
    return result;
}

// The group or compound path that holds the art; null for a layer's own group.
AIErr GetArtParent(HostState& host, AIArtHandle art, AIArtHandle* parent)
{
    if (parent == nullptr) {
        return kBadParameterErr;
    }
    *parent = nullptr;
    AIErr result = kNoErr;
    if (const ArtRecord* record = FindArt(host, art, result); record != nullptr) {
        *parent = record->parent;
    }
    return result;
}

// Sets the attributes named in the mask to their values in attr.
AIErr SetArtUserAttr(HostState& host, AIArtHandle art, ai_int32 whichAttr, ai_int32 attr)
{
    AIErr result = kNoErr;
    if (ArtRecord* record = FindArt(host, art, result); record != nullptr) {
        // Bits outside the mask keep their old values, and bits of attr outside the mask are
        // ignored. With attributes 0101, mask 0011 and attr 0110, the kept part is 0100 and the
        // new part 0010, which gives 0110.
        record->userAttributes = (record->userAttributes & ~whichAttr) | (attr & whichAttr);
    }
    return result;
}

// Unlike GetArtParent and GetArtType, this leaves the caller's output as it was when the art is
// not found.
AIErr GetArtBounds(HostState& host, AIArtHandle art, AIRealRect* bounds)
{
    if (bounds == nullptr) {
        return kBadParameterErr;
    }
    AIErr result = kNoErr;
    if (FindArt(host, art, result) != nullptr) {
        *bounds = host.documents.BoundsOf(art);
    }
    return result;
}

// Only the art as it stands (no transform) is measured here; every flag gives its plain bounds.
AIErr GetArtTransformBounds(HostState& host, AIArtHandle art, const AIRealMatrix* transform, ai_int32,
                            AIRealRect* bounds)
{
    // A transform is refused and not ignored, so a caller cannot mistake plain bounds for
    // transformed ones. Even an identity matrix is refused, and this test comes before those of
    // the art and the bounds pointer.
    if (transform != nullptr) {
        return kBadParameterErr;
    }
    return GetArtBounds(host, art, bounds);
}

// Needs no current document: a new set starts empty and is not tied to one. It stays live until
// DisposeArtSet removes it.
AIErr NewArtSet(HostState& host, AIArtSet* artSet)
{
    if (artSet == nullptr) {
        return kBadParameterErr;
    }
    *artSet = host.documents.artSets.Add({});
    return kNoErr;
}

// Takes the address of the handle so that the caller's variable can be cleared after the set is
// removed. Other copies of the handle are not cleared and are dead from then on.
AIErr DisposeArtSet(HostState& host, AIArtSet* artSet)
{
    if (artSet == nullptr || !host.documents.artSets.Remove(*artSet)) {
        return kBadParameterErr;
    }
    *artSet = nullptr;
    return kNoErr;
}

// Works on the set alone, so it asks for neither a current document nor live art.
AIErr CountArtSet(HostState& host, AIArtSet artSet, std::size_t* count)
{
    const ArtSetRecord* set = host.documents.artSets.Find(artSet);
    if (set == nullptr || count == nullptr) {
        return kBadParameterErr;
    }
    *count = set->Count();
    return kNoErr;
}

// A null from the set becomes bad parameter, and the caller's handle is null as well. NextInArtSet
// differs: there, running past the end is no error.
AIErr IndexArtSet(HostState& host, AIArtSet artSet, std::size_t index, AIArtHandle* art)
{
    ArtSetRecord* set = host.documents.artSets.Find(artSet);
    if (set == nullptr || art == nullptr) {
        return kBadParameterErr;
    }
    *art = set->At(index);
    return *art == nullptr ? kBadParameterErr : kNoErr;
}

// Every art object of the layer, depth first, each group before what it holds.
AIErr LayerArtSet(HostState& host, AILayerHandle layer, AIArtSet artSet)
{
    ArtSetRecord* set = host.documents.artSets.Find(artSet);
    if (set == nullptr) {
        return kBadParameterErr;
    }
    AIErr result = kNoErr;
    const LayerRecord* record = FindLayer(host, layer, result);
    // Returning here leaves the set as it was, so a bad layer does not cost the caller what the
    // set already held.
    if (record == nullptr) {
        return result;
    }
    std::vector<AIArtHandle> art;
    // The walk starts at the layer's own group and collects into a separate vector, which is
    // handed to the set in one step once it is complete.
    host.documents.Descendants(record->group, art);
    set->Assign(art);
    return kNoErr;
}

// The art after prevArt in the set, or the first one for a null prevArt; null past the end.
AIErr NextInArtSet(HostState& host, AIArtSet artSet, AIArtHandle prevArt, AIArtHandle* nextArt)
{
    const ArtSetRecord* set = host.documents.artSets.Find(artSet);
    if (set == nullptr || nextArt == nullptr) {
        return kBadParameterErr;
    }
    *nextArt = set->Next(prevArt);
    return kNoErr;
}

AIErr RemoveArtFromArtSet(HostState& host, AIArtSet artSet, AIArtHandle art)
{
    ArtSetRecord* set = host.documents.artSets.Find(artSet);
    if (set == nullptr) {
        return kBadParameterErr;
    }
    // Only the membership ends; the art stays in the document. No result is looked at, so art that
    // was not in the set gives no error.
    set->Remove(art);
    return kNoErr;
}

// Whether the fill or stroke of the art, or of anything it holds, is the colour; tints are not
// compared, as with both options off.
AIErr ObjectUsesAIColor(HostState& host, AIArtHandle art, const AIColor* color, AIBoolean, AIBoolean,
                        AIBoolean* usesColor)
{
    if (usesColor == nullptr || color == nullptr) {
        return kBadParameterErr;
    }
    *usesColor = false;
    AIErr result = kNoErr;
    // The answer is false until the art is found, so a failed call never reports a match. The two
    // option flags are accepted but not read.
    if (FindArt(host, art, result) != nullptr) {
        *usesColor = host.documents.UsesColour(art, *color);
    }
    return result;
}

} // namespace

AILayerSuite gLayerSuite = [] {
    AILayerSuite suite{}; // reserved slots stay null
    suite.CountLayers = ResultCall<kAILayerSuite, 0, &CountLayers>::Entry;
    suite.GetCurrentLayer = ResultCall<kAILayerSuite, 2, &GetCurrentLayer>::Entry;
    suite.SetCurrentLayer = ResultCall<kAILayerSuite, 3, &SetCurrentLayer>::Entry;
    suite.InsertLayer = ResultCall<kAILayerSuite, 6, &InsertLayer>::Entry;
    suite.SetLayerTitle = ResultCall<kAILayerSuite, 9, &SetLayerTitle>::Entry;
    suite.SetLayerColor = ResultCall<kAILayerSuite, 11, &SetLayerColor>::Entry;
    suite.SetLayerEditable = ResultCall<kAILayerSuite, 17, &SetLayerEditable>::Entry;
    suite.GetLayerByTitle = ResultCall<kAILayerSuite, 24, &GetLayerByTitle>::Entry;
    suite.SetLayerIsTemplate = ResultCall<kAILayerSuite, 30, &SetLayerIsTemplate>::Entry;
    return suite;
}();

AIArtSuite gArtSuite = [] {
    AIArtSuite suite{}; // reserved slots stay null
    suite.DisposeArt = ResultCall<kAIArtSuite, 1, &DisposeArt>::Entry;
    suite.DuplicateArt = ResultCall<kAIArtSuite, 3, &DuplicateArt>::Entry;
    suite.GetFirstArtOfLayer = ResultCall<kAIArtSuite, 4, &GetFirstArtOfLayer>::Entry;
    suite.GetArtType = ResultCall<kAIArtSuite, 6, &GetArtType>::Entry;
    suite.SetArtUserAttr = ResultCall<kAIArtSuite, 8, &SetArtUserAttr>::Entry;
    suite.GetArtParent = ResultCall<kAIArtSuite, 9, &GetArtParent>::Entry;
    suite.GetArtBounds = ResultCall<kAIArtSuite, 13, &GetArtBounds>::Entry;
    suite.GetArtTransformBounds = ResultCall<kAIArtSuite, 17, &GetArtTransformBounds>::Entry;
    return suite;
}();

AIArtSetSuite gArtSetSuite = [] {
    AIArtSetSuite suite{}; // reserved slots stay null
    suite.NewArtSet = ResultCall<kAIArtSetSuite, 0, &NewArtSet>::Entry;
    // The one function here that ends a handle's life goes through ReleaseCall; the others go
    // through ResultCall.
    suite.DisposeArtSet = ReleaseCall<kAIArtSetSuite, 1, &DisposeArtSet>::Entry;
    suite.CountArtSet = ResultCall<kAIArtSetSuite, 2, &CountArtSet>::Entry;
    suite.IndexArtSet = ResultCall<kAIArtSetSuite, 3, &IndexArtSet>::Entry;
    suite.LayerArtSet = ResultCall<kAIArtSetSuite, 7, &LayerArtSet>::Entry;
    suite.NextInArtSet = ResultCall<kAIArtSetSuite, 11, &NextInArtSet>::Entry;
    suite.RemoveArtFromArtSet = ResultCall<kAIArtSetSuite, 13, &RemoveArtFromArtSet>::Entry;
    return suite;
}();

AIPathStyleSuite gPathStyleSuite = [] {
    AIPathStyleSuite suite{}; // reserved slots stay null
    suite.ObjectUsesAIColor = ResultCall<kAIPathStyleSuite, 9, &ObjectUsesAIColor>::Entry;
    return suite;
}();

} // namespace sim
