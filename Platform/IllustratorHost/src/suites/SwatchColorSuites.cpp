// AI Swatch List and AI Custom Color: the current document's swatches and spot colours.
#include "SuiteCall.h"
#include "suites/SuiteTables.h"

namespace sim {

namespace {

ai_int32 CountSwatches(HostState&, AISwatchListRef)
{
    return 0;
}

AISwatchRef GetNthSwatch(HostState&, AISwatchListRef, ai_int32)
{
    return nullptr;
}

AIErr GetAIColor(HostState&, AISwatchRef, AIColor* color)
{
    return color == nullptr ? kBadParameterErr : kNoDocumentErr;
}

AIErr GetSwatchName(HostState&, AISwatchRef, AIUnicodeStringHandle* name)
{
    if (name == nullptr) {
        return kBadParameterErr;
    }
    *name = nullptr;
    return kNoDocumentErr;
}

AIErr GetSwatchList(HostState&, AIDocumentHandle, AISwatchListRef* list)
{
    if (list == nullptr) {
        return kBadParameterErr;
    }
    *list = nullptr;
    return kNoDocumentErr;
}

AIErr GetCustomColor(HostState&, AICustomColorHandle, AICustomColor* color)
{
    return color == nullptr ? kBadParameterErr : kNoDocumentErr;
}

} // namespace

AISwatchListSuite gSwatchListSuite = [] {
    AISwatchListSuite suite{}; // reserved slots stay null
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
