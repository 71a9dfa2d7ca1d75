// Update: the saved current document measured here, its CAD layer found by the worker, and the
// placement handed to the worker without waiting for it.
#include <string>
#include <utility>
#include <vector>

#include "base/PluginPreferences.h"
#include "cadpdf/DesignInfo.h"
#include "livelink/DocumentMeasurements.h"
#include "livelink/LiveLink.h"

void LiveLink::Update()
{
    ai_int32 hostError = kNoErr;
    const LiveLinkError code = RequestPlacement(hostError);
    // Nothing is shown for a success: the placement runs after this returns, and a failure of it
    // only drops the link.
    ReportLiveLinkError(code, hostError);
}

LiveLinkError LiveLink::RequestPlacement(ai_int32& hostError)
{
    std::unique_lock lock(mutex);
    AwaitPendingUpdate(lock);
    if (!Linked()) {
        return EndWithoutLink(lock);
    }
    if (designInfo == nullptr) {
        return LiveLinkError::CurrentDocumentIsNotKestroPDF;
    }
    const std::vector<std::string> cutPalettes = designInfo->cutPalettes;
    lock.unlock();

    DocumentMeasurements measured;
    hostError = MeasureCurrentDocument(cutPalettes, measured);
    if (hostError != kNoErr) {
        return LiveLinkError::ErrorInIllustratorSDK;
    }

    lock.lock();
    AwaitPendingUpdate(lock);
    // The link may have gone while the document was measured.
    if (!Linked()) {
        return EndWithoutLink(lock);
    }
    artboardBounds = measured.artboardBounds;
    cutLayerBounds = measured.cutLayerBounds;
    documentPath = std::move(measured.documentPath);
    PostAndWait(lock, LiveLinkRequest::FindDocumentLayer, findLayerDone);
    if (findLayerResult == LiveLinkError::None) {
        // The whole placement uses the quality of this moment.
        updateGraphicQuality = preferences != nullptr ? preferences->liveLinkGraphicQuality.load() : 0;
        Post(LiveLinkRequest::UpdateGraphic);
    }
    return findLayerResult;
}
