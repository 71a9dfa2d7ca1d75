// AI Document, AI File Format, AI Document List and AI Document View: the current document, its
// format, opening and saving, and its view.
#include "SuiteCall.h"
#include "suites/SuiteTables.h"

namespace sim {

namespace {

template <typename Handle> AIErr NoDocument(Handle* out)
{
    if (out != nullptr) {
        *out = nullptr;
    }
    return kNoDocumentErr;
}

AIErr GetDocumentFileSpecification(HostState&, AIFilePathHandle* file)
{
    return file == nullptr ? kBadParameterErr : NoDocument(file);
}

AIErr GetDocumentFileFormat(HostState&, AIFileFormatHandle* fileFormat)
{
    return fileFormat == nullptr ? kBadParameterErr : NoDocument(fileFormat);
}

AIErr GetDocument(HostState&, AIDocumentHandle* document)
{
    return document == nullptr ? kBadParameterErr : NoDocument(document);
}

AIErr SetDocumentColorModel(HostState&, ai_int16)
{
    return kNoDocumentErr;
}

AIErr GetDocumentXAP(HostState&, const char** xmp)
{
    if (xmp == nullptr) {
        return kBadParameterErr;
    }
    *xmp = nullptr;
    return kNoDocumentErr;
}

AIErr GetFileFormatName(HostState&, AIFileFormatHandle, const char** name)
{
    if (name != nullptr) {
        *name = nullptr;
    }
    return kBadParameterErr; // no format handle is live without a document
}

AIErr Open(HostState& host, AIFilePathHandle file, ai_int32, ai_int32, AIBoolean, AIDocumentHandle* document)
{
    if (document == nullptr) {
        return kBadParameterErr;
    }
    *document = nullptr;
    if (host.filePaths.Find(file) == nullptr) {
        return kBadParameterErr;
    }
    return kCantHappenErr; // this host cannot read documents
}

AIErr Save(HostState&, AIDocumentHandle)
{
    return kNoDocumentErr;
}

AIErr GetDocumentViewBounds(HostState&, AIDocumentViewHandle, AIRealRect* bounds)
{
    return bounds == nullptr ? kBadParameterErr : kNoDocumentErr;
}

AIErr SetDocumentViewCenter(HostState&, AIDocumentViewHandle, const AIRealPoint* center)
{
    return center == nullptr ? kBadParameterErr : kNoDocumentErr;
}

AIErr GetDocumentViewZoom(HostState&, AIDocumentViewHandle, AIReal* zoom)
{
    return zoom == nullptr ? kBadParameterErr : kNoDocumentErr;
}

AIErr SetDocumentViewZoom(HostState&, AIDocumentViewHandle, AIReal)
{
    return kNoDocumentErr;
}

} // namespace

AIDocumentSuite gDocumentSuite = [] {
    AIDocumentSuite suite{}; // reserved slots stay null
    suite.GetDocumentFileSpecification =
        ResultCall<kAIDocumentSuite, 0, &GetDocumentFileSpecification>::Entry;
    suite.GetDocumentFileFormat = ResultCall<kAIDocumentSuite, 15, &GetDocumentFileFormat>::Entry;
    suite.GetDocument = ResultCall<kAIDocumentSuite, 20, &GetDocument>::Entry;
    suite.SetDocumentColorModel = ResultCall<kAIDocumentSuite, 31, &SetDocumentColorModel>::Entry;
    suite.GetDocumentXAP = ResultCall<kAIDocumentSuite, 48, &GetDocumentXAP>::Entry;
    return suite;
}();

AIFileFormatSuite gFileFormatSuite = [] {
    AIFileFormatSuite suite{}; // reserved slots stay null
    suite.GetFileFormatName = ResultCall<kAIFileFormatSuite, 1, &GetFileFormatName>::Entry;
    return suite;
}();

AIDocumentListSuite gDocumentListSuite = [] {
    AIDocumentListSuite suite{}; // reserved slots stay null
    suite.Open = ResultCall<kAIDocumentListSuite, 3, &Open>::Entry;
    suite.Save = ResultCall<kAIDocumentListSuite, 5, &Save>::Entry;
    return suite;
}();

AIDocumentViewSuite gDocumentViewSuite = [] {
    AIDocumentViewSuite suite{}; // reserved slots stay null
    suite.GetDocumentViewBounds = ResultCall<kAIDocumentViewSuite, 0, &GetDocumentViewBounds>::Entry;
    suite.SetDocumentViewCenter = ResultCall<kAIDocumentViewSuite, 2, &SetDocumentViewCenter>::Entry;
    suite.GetDocumentViewZoom = ResultCall<kAIDocumentViewSuite, 4, &GetDocumentViewZoom>::Entry;
    suite.SetDocumentViewZoom = ResultCall<kAIDocumentViewSuite, 5, &SetDocumentViewZoom>::Entry;
    return suite;
}();

} // namespace sim
