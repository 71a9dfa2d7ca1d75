// AI Layer, AI Art, AI Art Set and AI Path Style: the layers and art of the current document and
// the art sets the plug-in makes.
#include <algorithm>

#include "SuiteCall.h"
#include "suites/SuiteTables.h"

namespace sim {

namespace {

template <typename Out> AIErr NoDocument(Out* out)
{
    if (out == nullptr) {
        return kBadParameterErr;
    }
    *out = Out();
    return kNoDocumentErr;
}

AIErr CountLayers(HostState&, ai_int32* count)
{
    return NoDocument(count);
}

AIErr GetCurrentLayer(HostState&, AILayerHandle* layer)
{
    return NoDocument(layer);
}

AIErr SetCurrentLayer(HostState&, AILayerHandle)
{
    return kNoDocumentErr;
}

AIErr InsertLayer(HostState&, AILayerHandle, ai_int16, AILayerHandle* newLayer)
{
    return NoDocument(newLayer);
}

AIErr SetLayerTitle(HostState&, AILayerHandle, AIUnicodeStringHandle)
{
    return kNoDocumentErr;
}

AIErr SetLayerColor(HostState&, AILayerHandle, AIRGBColor)
{
    return kNoDocumentErr;
}

AIErr SetLayerEditable(HostState&, AILayerHandle, AIBoolean)
{
    return kNoDocumentErr;
}

AIErr GetLayerByTitle(HostState&, AILayerHandle* layer, AIUnicodeStringHandle)
{
    return NoDocument(layer);
}

AIErr SetLayerIsTemplate(HostState&, AILayerHandle, AIBoolean)
{
    return kNoDocumentErr;
}

AIErr DisposeArt(HostState&, AIArtHandle)
{
    return kNoDocumentErr;
}

AIErr DuplicateArt(HostState&, AIArtHandle, ai_int16, AIArtHandle, AIArtHandle* newArt)
{
    return NoDocument(newArt);
}

AIErr GetFirstArtOfLayer(HostState&, AILayerHandle, AIArtHandle* art)
{
    return NoDocument(art);
}

AIErr GetArtType(HostState&, AIArtHandle, ai_int16* type)
{
    return NoDocument(type);
}

AIErr SetArtUserAttr(HostState&, AIArtHandle, ai_int32, ai_int32)
{
    return kNoDocumentErr;
}

AIErr GetArtBounds(HostState&, AIArtHandle, AIRealRect* bounds)
{
    return NoDocument(bounds);
}

AIErr GetArtBoundsWithFlags(HostState&, AIArtHandle, ai_int32, AIRealRect* bounds)
{
    return NoDocument(bounds);
}

AIErr NewArtSet(HostState& host, AIArtSet* artSet)
{
    if (artSet == nullptr) {
        return kBadParameterErr;
    }
    *artSet = host.documents.artSets.Add({});
    return kNoErr;
}

AIErr DisposeArtSet(HostState& host, AIArtSet* artSet)
{
    if (artSet == nullptr || !host.documents.artSets.Remove(*artSet)) {
        return kBadParameterErr;
    }
    *artSet = nullptr;
    return kNoErr;
}

AIErr CountArtSet(HostState& host, AIArtSet artSet, std::size_t* count)
{
    const ArtSetRecord* set = host.documents.artSets.Find(artSet);
    if (set == nullptr || count == nullptr) {
        return kBadParameterErr;
    }
    *count = set->art.size();
    return kNoErr;
}

AIErr IndexArtSet(HostState& host, AIArtSet artSet, std::size_t index, AIArtHandle* art)
{
    const ArtSetRecord* set = host.documents.artSets.Find(artSet);
    if (set == nullptr || art == nullptr) {
        return kBadParameterErr;
    }
    *art = nullptr;
    if (index >= set->art.size()) {
        return kBadParameterErr;
    }
    *art = set->art[index];
    return kNoErr;
}

AIErr LayerArtSet(HostState& host, AILayerHandle, AIArtSet artSet)
{
    return host.documents.artSets.Find(artSet) == nullptr ? kBadParameterErr : kNoDocumentErr;
}

// The art after prevArt in the set, or the first one for a null prevArt; null past the end.
AIErr NextInArtSet(HostState& host, AIArtSet artSet, AIArtHandle prevArt, AIArtHandle* nextArt)
{
    const ArtSetRecord* set = host.documents.artSets.Find(artSet);
    if (set == nullptr || nextArt == nullptr) {
        return kBadParameterErr;
    }
    *nextArt = nullptr;
    auto at = prevArt == nullptr ? set->art.begin() : std::find(set->art.begin(), set->art.end(), prevArt);
    if (prevArt != nullptr && at != set->art.end()) {
        ++at;
    }
    if (at != set->art.end()) {
        *nextArt = *at;
    }
    return kNoErr;
}

AIErr RemoveArtFromArtSet(HostState& host, AIArtSet artSet, AIArtHandle art)
{
    ArtSetRecord* set = host.documents.artSets.Find(artSet);
    if (set == nullptr) {
        return kBadParameterErr;
    }
    std::erase(set->art, art);
    return kNoErr;
}

AIErr ObjectUsesAIColor(HostState&, AIArtHandle, const AIColor*, AIBoolean, AIBoolean, AIBoolean* usesColor)
{
    return NoDocument(usesColor);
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
    suite.GetArtBounds = ResultCall<kAIArtSuite, 13, &GetArtBounds>::Entry;
    suite.GetArtBoundsWithFlags = ResultCall<kAIArtSuite, 17, &GetArtBoundsWithFlags>::Entry;
    return suite;
}();

AIArtSetSuite gArtSetSuite = [] {
    AIArtSetSuite suite{}; // reserved slots stay null
    suite.NewArtSet = ResultCall<kAIArtSetSuite, 0, &NewArtSet>::Entry;
    suite.DisposeArtSet = ResultCall<kAIArtSetSuite, 1, &DisposeArtSet>::Entry;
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
