// AI Document, AI File Format, AI Document List and AI Document View: the current document, its
// format and metadata, opening and saving, and its view.
#include <algorithm>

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

AIErr GetDocumentFilePath(HostState& host, AIFilePathHandle* file)
{
    if (file == nullptr) {
        return kBadParameterErr;
    }
    const DocumentRecord* document = host.documents.Current();
    if (document == nullptr) {
        return NoDocument(file);
    }
    *file = host.NewFilePath(document->file); // empty for a document the host made in place
    return kNoErr;
}

AIErr GetDocumentFileFormat(HostState& host, AIFileFormatHandle* fileFormat)
{
    if (fileFormat == nullptr) {
        return kBadParameterErr;
    }
    const DocumentRecord* document = host.documents.Current();
    if (document == nullptr) {
        return NoDocument(fileFormat);
    }
    *fileFormat = document->format;
    return kNoErr;
}

AIErr GetDocument(HostState& host, AIDocumentHandle* document)
{
    if (document == nullptr) {
        return kBadParameterErr;
    }
    if (host.documents.Current() == nullptr) {
        return NoDocument(document);
    }
    *document = host.documents.current;
    return kNoErr;
}

AIErr SetDocumentColorModel(HostState& host, ai_int16 colorModel)
{
    DocumentRecord* document = host.documents.Current();
    if (document == nullptr) {
        return kNoDocumentErr;
    }
    if (colorModel < kDocGrayColor || colorModel > kDocCMYKColor) {
        return kBadParameterErr;
    }
    document->colourModel = colorModel;
    return kNoErr;
}

// The packet stays the host's. A document without metadata leaves the caller's pointer alone.
AIErr GetDocumentXAP(HostState& host, const char** xmp)
{
    if (xmp == nullptr) {
        return kBadParameterErr;
    }
    const DocumentRecord* document = host.documents.Current();
    if (document == nullptr) {
        *xmp = nullptr;
        return kNoDocumentErr;
    }
    if (document->xmp) {
        *xmp = document->xmp->c_str();
    }
    return kNoErr;
}

AIErr GetFileFormatName(HostState& host, AIFileFormatHandle fileFormat, const char** name)
{
    if (name == nullptr) {
        return kBadParameterErr;
    }
    *name = nullptr;
    const FileFormatRecord* format = host.documents.fileFormats.Find(fileFormat);
    if (format == nullptr) {
        return kBadParameterErr;
    }
    *name = format->name.c_str();
    return kNoErr;
}

// Opens the file, makes it current and notifies as the host does: opened, then changed. A
// notifier's failure is the plug-in's affair and does not fail the open. The document's handle goes
// to the caller only when it asks for it.
AIErr Open(HostState& host, AIFilePathHandle file, ai_int32, ai_int32, AIBoolean, AIDocumentHandle* document)
{
    if (document != nullptr) {
        *document = nullptr;
    }
    const HostFilePath* path = host.filePaths.Find(file);
    if (path == nullptr) {
        return kBadParameterErr;
    }
    AIDocumentHandle opened = nullptr;
    if (const AIErr error = host.documents.OpenFile(path->path, opened); error != kNoErr) {
        return error;
    }
    host.documents.current = opened;
    if (document != nullptr) {
        *document = opened;
    }
    if (host.notify) {
        host.notify(kAIDocumentOpenedNotifier, nullptr);
        host.notify(kAIDocumentChangedNotifier, nullptr);
    }
    return kNoErr;
}

// Writes the document to its file, when it has a real one, then sends the saved notification.
AIErr Save(HostState& host, AIDocumentHandle document)
{
    if (host.documents.documents.Find(document) == nullptr) {
        return host.documents.Current() == nullptr ? kNoDocumentErr : kBadParameterErr;
    }
    if (const AIErr error = host.documents.Save(document); error != kNoErr) {
        return error;
    }
    if (host.notify) {
        host.notify(kAIDocumentSavedNotifier, nullptr);
    }
    return kNoErr;
}

// Only the current view (null) is known to this host.
DocumentRecord* ViewDocument(HostState& host, AIDocumentViewHandle view, AIErr& result)
{
    DocumentRecord* document = host.documents.Current();
    result = document == nullptr ? kNoDocumentErr : (view != nullptr ? kBadParameterErr : kNoErr);
    return result == kNoErr ? document : nullptr;
}

// What the window shows: its size at the current zoom, around the centre; top above bottom.
AIErr GetDocumentViewBounds(HostState& host, AIDocumentViewHandle view, AIRealRect* bounds)
{
    if (bounds == nullptr) {
        return kBadParameterErr;
    }
    AIErr result = kNoErr;
    const DocumentRecord* document = ViewDocument(host, view, result);
    if (document == nullptr) {
        return result;
    }
    const AIReal halfWidth = document->viewWidth / document->zoom / 2;
    const AIReal halfHeight = document->viewHeight / document->zoom / 2;
    *bounds = {document->centre.h - halfWidth, document->centre.v + halfHeight,
               document->centre.h + halfWidth, document->centre.v - halfHeight};
    return kNoErr;
}

AIErr SetDocumentViewCenter(HostState& host, AIDocumentViewHandle view, const AIRealPoint* center)
{
    if (center == nullptr) {
        return kBadParameterErr;
    }
    AIErr result = kNoErr;
    DocumentRecord* document = ViewDocument(host, view, result);
    if (document != nullptr) {
        document->centre = *center;
    }
    return result;
}

AIErr GetDocumentViewZoom(HostState& host, AIDocumentViewHandle view, AIReal* zoom)
{
    if (zoom == nullptr) {
        return kBadParameterErr;
    }
    AIErr result = kNoErr;
    const DocumentRecord* document = ViewDocument(host, view, result);
    if (document != nullptr) {
        *zoom = document->zoom;
    }
    return result;
}

AIErr SetDocumentViewZoom(HostState& host, AIDocumentViewHandle view, AIReal zoom)
{
    AIErr result = kNoErr;
    DocumentRecord* document = ViewDocument(host, view, result);
    if (document == nullptr) {
        return result;
    }
    // The host keeps the zoom within its limits (3.13% to 64000%); a zoom that is not a number
    // is refused.
    if (!(zoom > 0)) {
        return kBadParameterErr;
    }
    document->zoom = std::clamp(zoom, 0.0313, 640.0);
    return kNoErr;
}

} // namespace

AIDocumentSuite gDocumentSuite = [] {
    AIDocumentSuite suite{}; // reserved slots stay null
    suite.GetDocumentFilePath = ResultCall<kAIDocumentSuite, 0, &GetDocumentFilePath>::Entry;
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
