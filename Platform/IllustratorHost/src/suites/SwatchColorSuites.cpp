// AI Swatch List and AI Custom Color: the current document's swatches and spot colours.
#include "SuiteCall.h"
#include "suites/SuiteTables.h"

namespace sim {

namespace {

// A null list is the current document's.
const DocumentRecord* ListDocument(HostState& host, AISwatchListRef list)
{
    if (list == nullptr) {
        return host.documents.Current();
    }
    // A list handle is resolved in two steps, first to its record and then to the document that
    // record names. If either lookup fails the result is null, which the callers treat as having
    // no swatches.
    const SwatchListRecord* record = host.documents.swatchLists.Find(list);
    return record == nullptr ? nullptr : host.documents.documents.Find(record->document);
}

ai_int32 CountSwatches(HostState& host, AISwatchListRef list)
{
    const DocumentRecord* document = ListDocument(host, list);
    // With no document the count is 0, so a caller looping up to the count makes no calls to
    // GetNthSwatch.
    return document == nullptr ? 0 : static_cast<ai_int32>(document->swatches.size());
}

AISwatchRef GetNthSwatch(HostState& host, AISwatchListRef list, ai_int32 index)
{
    const DocumentRecord* document = ListDocument(host, list);
    // Indexes start at 0: with three swatches, 0 to 2 are valid, while -1 and 3 give null. The
    // negative test must stay ahead of the cast to size_t below, which would turn -1 into a huge
    // index.
    if (document == nullptr || index < 0 || index >= static_cast<ai_int32>(document->swatches.size())) {
        return nullptr;
    }
    return document->swatches[static_cast<std::size_t>(index)];
}

AIErr GetAIColor(HostState& host, AISwatchRef swatch, AIColor* color)
{
    if (color == nullptr) {
        return kBadParameterErr;
    }
    const SwatchRecord* record = host.documents.swatches.Find(swatch);
    if (record == nullptr) {
        // A handle that finds no record is reported as a missing document when none is current,
        // and as a bad parameter otherwise. GetSwatchName and GetCustomColor make the same choice.
        return host.documents.Current() == nullptr ? kNoDocumentErr : kBadParameterErr;
    }
    *color = record->colour;
    return kNoErr;
}

// A new host string that the caller disposes of.
AIErr GetSwatchName(HostState& host, AISwatchRef swatch, AIUnicodeStringHandle* name)
{
    if (name == nullptr) {
        return kBadParameterErr;
    }
    *name = nullptr;
    // The swatch is looked up among those of all documents, not just the current one; the current
    // document matters only for choosing the error code. *name is already null here, so on failure
    // the caller has nothing to dispose of.
    const SwatchRecord* record = host.documents.swatches.Find(swatch);
    if (record == nullptr) {
        return host.documents.Current() == nullptr ? kNoDocumentErr : kBadParameterErr;
    }
    *name = host.NewString(record->name);
    return kNoErr;
}

// A null document is the current one.
AIErr GetSwatchList(HostState& host, AIDocumentHandle document, AISwatchListRef* list)
{
    if (list == nullptr) {
        return kBadParameterErr;
    }
    *list = nullptr;
    const DocumentRecord* record =
        document == nullptr ? host.documents.Current() : host.documents.documents.Find(document);
    if (record == nullptr) {
        // A null argument can fail only because no document is current, whereas a non-null one
        // fails because its handle is unknown.
        return document == nullptr ? kNoDocumentErr : kBadParameterErr;
    }
    *list = record->swatchList;
    return kNoErr;
}

AIErr GetCustomColor(HostState& host, AICustomColorHandle customColor, AICustomColor* color)
{
    if (color == nullptr) {
        return kBadParameterErr;
    }
    // *color is written only on success, so a failed call leaves the caller's colour as it was.
    const CustomColourRecord* record = host.documents.customColours.Find(customColor);
    if (record == nullptr) {
        return host.documents.Current() == nullptr ? kNoDocumentErr : kBadParameterErr;
    }
    *color = record->colour;
    return kNoErr;
}

} // namespace

AISwatchListSuite gSwatchListSuite = [] {
    AISwatchListSuite suite{}; // reserved slots stay null
    // The two operations that return their answer directly go through ValueCall, and those that
    // return an AIErr go through ResultCall.
    suite.CountSwatches = ValueCall<kAISwatchListSuite, 0, &CountSwatches>::Entry;
    suite.GetNthSwatch = ValueCall<kAISwatchListSuite, 3, &GetNthSwatch>::Entry;
    suite.GetAIColor = ResultCall<kAISwatchListSuite, 7, &GetAIColor>::Entry;
    suite.GetSwatchName = ResultCall<kAISwatchListSuite, 9, &GetSwatchName>::Entry;
    suite.GetSwatchList = ResultCall<kAISwatchListSuite, 11, &GetSwatchList>::Entry;
    return suite;
}();

AICustomColorSuite gCustomColorSuite = [] {
    AICustomColorSuite suite{}; // reserved slots stay null
    suite.GetCustomColor = ResultCall<kAICustomColorSuite, 2, &GetCustomColor>::Entry;
    return suite;
}();

} // namespace sim
