// AI Artboard (artboard lists and property records) and AI Real Math (rectangle geometry).
#include <algorithm>

#include "SuiteCall.h"
#include "suites/SuiteTables.h"

namespace sim {

namespace {

// Adds an empty record to the host's table and hands out its handle. The handle stays live until
// Dispose removes the record; SetPosition or GetArtboardProperties gives it bounds in between.
AIErr Init(HostState& host, AIArtboardPropertiesHandle* properties)
{
    if (properties == nullptr) {
        return kBadParameterErr;
    }
    *properties = host.documents.artboardProperties.Add({});
    return kNoErr;
}

// The answer comes from whether the table had a record to remove, so a handle that is no longer
// live gives bad parameter.
AIErr Dispose(HostState& host, AIArtboardPropertiesHandle properties)
{
    return host.documents.artboardProperties.Remove(properties) ? kNoErr : kBadParameterErr;
}

// Reads the property record, not an artboard: the bounds are those last stored by SetPosition or
// GetArtboardProperties. On failure the caller's rectangle keeps its old values.
AIErr GetPosition(HostState& host, AIArtboardPropertiesHandle properties, AIRealRect* bounds)
{
    const ArtboardPropertiesRecord* record = host.documents.artboardProperties.Find(properties);
    if (record == nullptr || bounds == nullptr) {
        return kBadParameterErr;
    }
    *bounds = record->bounds;
    return kNoErr;
}

// Changes the property record alone. The artboard itself moves only when Update copies the record
// onto it, so a caller sets the position first and updates afterwards.
AIErr SetPosition(HostState& host, AIArtboardPropertiesHandle properties, const AIRealRect* bounds)
{
    ArtboardPropertiesRecord* record = host.documents.artboardProperties.Find(properties);
    if (record == nullptr || bounds == nullptr) {
        return kBadParameterErr;
    }
    record->bounds = *bounds;
    return kNoErr;
}

// A new list of the current document's artboards; the caller releases it.
AIErr GetArtboardList(HostState& host, AIArtboardListHandle* list)
{
    if (list == nullptr) {
        return kBadParameterErr;
    }
    *list = nullptr;
    // The list handle is already null at this point, so a caller without a document never keeps a
    // stale one.
    if (host.documents.Current() == nullptr) {
        return kNoDocumentErr;
    }
    *list = host.documents.artboardLists.Add({host.documents.current});
    return kNoErr;
}

// Only the list record goes. It holds a document handle and no artboards, so the document is left
// as it was.
AIErr ReleaseArtboardList(HostState& host, AIArtboardListHandle list)
{
    return host.documents.artboardLists.Remove(list) ? kNoErr : kBadParameterErr;
}

// The document of a live list, with the answer: bad parameter for a list that is not live, no
// document for a list that outlived its document.
DocumentRecord* ListDocument(HostState& host, AIArtboardListHandle list, AIErr& result)
{
    const ArtboardListRecord* record = host.documents.artboardLists.Find(list);
    // The list is tied to the document that was current when the list was made, whichever is
    // current now. Its handle is looked up again on each call, which is how a closed document is
    // noticed instead of being reached through an old pointer.
    DocumentRecord* document = record == nullptr ? nullptr : host.documents.documents.Find(record->document);
    result = record == nullptr ? kBadParameterErr : (document == nullptr ? kNoDocumentErr : kNoErr);
    return document;
}

// The artboard of the list's document at the index, with the answer as ListDocument gives it, or
// bad parameter for an index outside the document's artboards.
AIRealRect* ListArtboard(HostState& host, AIArtboardListHandle list, ai_int32 index, AIErr& result)
{
    DocumentRecord* document = ListDocument(host, list, result);
    if (document == nullptr) {
        return nullptr;
    }
    // With two artboards, indexes 0 and 1 pass while -1 and 2 are refused. The negative test must
    // come before the cast to an unsigned index below, where -1 would become a huge number.
    if (index < 0 || index >= static_cast<ai_int32>(document->artboards.size())) {
        result = kBadParameterErr;
        return nullptr;
    }
    // This points at the document's own element, so writing through it, as Update does, changes
    // the artboard itself.
    return &document->artboards[static_cast<std::size_t>(index)];
}

// The index is written only when the list leads to a live document; on failure it keeps the
// caller's value.
AIErr GetActive(HostState& host, AIArtboardListHandle list, ai_int32* index)
{
    if (index == nullptr) {
        return kBadParameterErr;
    }
    AIErr result = kNoErr;
    if (const DocumentRecord* document = ListDocument(host, list, result); document != nullptr) {
        *index = document->activeArtboard;
    }
    return result;
}

// The reverse of GetArtboardProperties: copies the bounds from the property record onto the
// artboard.
AIErr Update(HostState& host, AIArtboardListHandle list, ai_int32 index,
             AIArtboardPropertiesHandle properties)
{
    AIErr result = kNoErr;
    AIRealRect* artboard = ListArtboard(host, list, index, result);
    const ArtboardPropertiesRecord* record = host.documents.artboardProperties.Find(properties);
    // A bad list or index is reported ahead of a bad properties handle, since result already holds
    // the answer for the first two.
    if (artboard == nullptr || record == nullptr) {
        return artboard == nullptr ? result : kBadParameterErr;
    }
    *artboard = record->bounds;
    return kNoErr;
}

// Fills a record that Init made earlier, replacing its bounds. The record is a snapshot: later
// changes to the artboard do not reach it.
AIErr GetArtboardProperties(HostState& host, AIArtboardListHandle list, ai_int32 index,
                            AIArtboardPropertiesHandle properties)
{
    AIErr result = kNoErr;
    const AIRealRect* artboard = ListArtboard(host, list, index, result);
    ArtboardPropertiesRecord* record = host.documents.artboardProperties.Find(properties);
    if (artboard == nullptr || record == nullptr) {
        return artboard == nullptr ? result : kBadParameterErr;
    }
    record->bounds = *artboard;
    return kNoErr;
}

// Works in either vertical orientation: the first rectangle's says whether top lies above bottom.
void AIRealRectUnion(HostState&, const AIRealRect* a, const AIRealRect* b, AIRealRect* result)
{
    if (a == nullptr || b == nullptr || result == nullptr) {
        return;
    }
    // A rectangle of no height counts as top above bottom. With a from top 100 to bottom 0 and b
    // from 150 to 50, the union runs from 150 to 0; with a from top 0 to bottom 100 and b from 50
    // to 150, it runs from 0 to 150.
    bool topIsGreater = a->top >= a->bottom;
    // Built in a local so that result may point to the same rectangle as a or b without an edge
    // being overwritten before it is read.
    AIRealRect united{};
    united.left = std::min(a->left, b->left);
    united.right = std::max(a->right, b->right);
    united.top = topIsGreater ? std::max(a->top, b->top) : std::min(a->top, b->top);
    united.bottom = topIsGreater ? std::min(a->bottom, b->bottom) : std::max(a->bottom, b->bottom);
    *result = united;
}

} // namespace

AIArtboardSuite gArtboardSuite = [] {
    AIArtboardSuite suite{}; // reserved slots stay null
    suite.Init = ResultCall<kAIArtboardSuite, 0, &Init>::Entry;
    suite.Dispose = ReleaseCall<kAIArtboardSuite, 2, &Dispose>::Entry;
    suite.GetPosition = ResultCall<kAIArtboardSuite, 3, &GetPosition>::Entry;
    suite.SetPosition = ResultCall<kAIArtboardSuite, 4, &SetPosition>::Entry;
    suite.GetArtboardList = ResultCall<kAIArtboardSuite, 11, &GetArtboardList>::Entry;
    suite.ReleaseArtboardList = ReleaseCall<kAIArtboardSuite, 12, &ReleaseArtboardList>::Entry;
    suite.GetActive = ResultCall<kAIArtboardSuite, 16, &GetActive>::Entry;
    suite.Update = ResultCall<kAIArtboardSuite, 18, &Update>::Entry;
    suite.GetArtboardProperties = ResultCall<kAIArtboardSuite, 19, &GetArtboardProperties>::Entry;
    return suite;
}();

AIRealMathSuite gRealMathSuite = [] {
    AIRealMathSuite suite{}; // reserved slots stay null
    // The union returns nothing, so it goes through ValueCall and not through ResultCall, which
    // wraps the functions that return an error code.
    suite.AIRealRectUnion = ValueCall<kAIRealMathSuite, 28, &AIRealRectUnion>::Entry;
    return suite;
}();

} // namespace sim
