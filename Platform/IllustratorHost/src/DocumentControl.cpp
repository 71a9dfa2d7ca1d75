// sim::Host's documents as the user opens, switches, saves and closes them, with the
// notifications the host sends for each, in its order.
#include <optional>
#include <stdexcept>

#include "HostImpl.h"
#include "text/Utf8.h"

namespace sim {

AIDocumentHandle Host::OpenDocument(const DocumentSpec& spec, ASErr* notified)
{
    DocumentModel& documents = impl_->state.documents;
    const AIDocumentHandle document = documents.Build(spec);
    // Made current before either notification goes out, so a handler that asks for the current
    // document gets the new one.
    documents.current = document;
    ASErr first = Notify(kAIDocumentOpenedNotifier);
    const ASErr changed = Notify(kAIDocumentChangedNotifier);
    if (notified != nullptr) {
        *notified = first != kNoErr ? first : changed;
    }
    return document;
}

void Host::AddDocumentFile(const std::filesystem::path& file, DocumentSpec spec)
{
    // A second spec for the same path replaces the first.
    impl_->state.documents.files[file] = std::move(spec);
}

ASErr Host::ActivateDocument(AIDocumentHandle document)
{
    DocumentModel& documents = impl_->state.documents;
    // Peek rather than Find, so a bad handle passed to this method throws and is not booked as a
    // misuse.
    if (documents.documents.Peek(document) == nullptr) {
        throw std::invalid_argument("no such open document");
    }
    documents.current = document;
    // Sent even when the document was already the current one.
    return Notify(kAIDocumentChangedNotifier);
}

void Host::MoveLayerArt(AIDocumentHandle document, const std::string& layerTitle, AIRealPoint offset)
{
    DocumentModel& documents = impl_->state.documents;
    DocumentRecord* record = documents.documents.Peek(document);
    if (record == nullptr) {
        throw std::invalid_argument("no such open document");
    }
    const std::optional<std::u16string> title = DecodeUtf8(layerTitle);
    // A title that does not decode is treated like one that matches no layer, so both end in the
    // same exception.
    const AILayerHandle layer = title ? documents.LayerTitled(*record, *title) : nullptr;
    if (layer == nullptr) {
        throw std::invalid_argument("no layer titled " + layerTitle);
    }
    documents.ForEachChild(documents.layers.Find(layer)->group,
                           [&](AIArtHandle art) { documents.MoveArt(art, offset); });
}

ASErr Host::CloseDocument(AIDocumentHandle document)
{
    DocumentModel& documents = impl_->state.documents;
    if (documents.documents.Peek(document) == nullptr) {
        throw std::invalid_argument("no such open document");
    }
    // The plug-in hears of the close while the document still exists.
    const ASErr closed = Notify(kAIDocumentClosedNotifier, document);
    documents.Close(document);
    // Read after Close, which may have changed the current document. When none is left there is
    // nothing to change to, and no second notification is sent.
    const ASErr changed = documents.current != nullptr ? Notify(kAIDocumentChangedNotifier) : kNoErr;
    // The error of the close notification takes precedence over that of the change. Neither keeps
    // the document open, as it is already gone by now.
    return closed != kNoErr ? closed : changed;
}

ASErr Host::SaveDocument(AIDocumentHandle document)
{
    DocumentModel& documents = impl_->state.documents;
    if (documents.documents.Peek(document) == nullptr) {
        throw std::invalid_argument("no such open document");
    }
    if (const ASErr error = documents.Save(document); error != kNoErr) {
        // A failed save returns its own error, and the plug-in is not told of a save that did not
        // happen.
        return error;
    }
    return Notify(kAIDocumentSavedNotifier);
}

std::vector<AIDocumentHandle> Host::OpenDocuments() const
{
    std::vector<AIDocumentHandle> open;
    impl_->state.documents.documents.ForEach(
        [&](AIDocumentHandle document, const DocumentRecord&) { open.push_back(document); });
    return open;
}

AIDocumentHandle Host::CurrentDocument() const
{
    return impl_->state.documents.current;
}

DocumentState Host::Document(AIDocumentHandle document) const
{
    return impl_->state.documents.Snapshot(document);
}

} // namespace sim
