// The search for the CAD layer that the current document shows, before the document is placed
// back: the active layer first, then the drawing's layers in order.
#include <string>

#include "base/TextConversions.h"
#include "cadpdf/DesignInfo.h"
#include "livelink/ActiveCadLayer.h"
#include "livelink/CadAutomationWrappers.h"
#include "livelink/Completes.h"
#include "livelink/LiveLink.h"

LiveLinkError LiveLink::FindDocumentLayer() noexcept
{
    request = LiveLinkRequest::None;
    // Also when this search fails: an earlier one's layer is not the document's any more.
    documentLayer = nullptr;
    if (designInfo == nullptr) {
        return LiveLinkError::CurrentDocumentIsNotKestroPDF;
    }
    LiveLinkError result = LiveLinkError::CouldNotFindRelevantLayer;
    if (!Completes([&] { result = SearchDocumentLayer(designInfo->layerGuid); })) {
        Disconnect();
        return LiveLinkError::CouldNotEstablishLiveLink;
    }
    return result;
}

LiveLinkError LiveLink::SearchDocumentLayer(const std::string& layerGuid)
{
    const ActiveCadLayer active = AskActiveLayer(application);
    if (active.missing != LiveLinkError::None) {
        return active.missing;
    }
    // Identifiers match byte for byte: no case folding, no trimming.
    if (WideToUtf8(active.layer->GetIdentifier()) == layerGuid) {
        return LiveLinkError::None;
    }
    const CadLayersPtr layers = active.drawing->GetLayers();
    if (!layers) {
        return LiveLinkError::CouldNotFindRelevantLayer;
    }
    // The count is asked again before every item; a missing item raises E_POINTER.
    for (LONG index = 1; index <= layers->GetCount(); ++index) {
        CadLayerPtr layer = layers->GetItem(_variant_t(index));
        if (WideToUtf8(layer->GetIdentifier()) == layerGuid) {
            documentLayer = std::move(layer);
            return LiveLinkError::None;
        }
    }
    return LiveLinkError::CouldNotFindRelevantLayer;
}
