#include "cadpdf/FitArtboardInView.h"

#include <algorithm>

#include "base/DocumentObjects.h"
#include "base/Suites.h"

ai_int32 FitArtboardInView()
{
    OwnedArtboardList list;
    OwnedArtboardProperties properties;
    ai_int32 active = 0;
    AIRealRect artboard{};
    AIRealRect view{};

    ai_int32 r = list.Create();
    if (r == kNoErr) {
        r = sAIArtboard->GetActive(list.get(), &active);
    }
    if (r == kNoErr) {
        r = properties.Create();
    }
    if (r == kNoErr) {
        r = sAIArtboard->GetArtboardProperties(list.get(), active, properties.get());
    }
    if (r == kNoErr) {
        r = sAIArtboard->GetPosition(properties.get(), &artboard);
    }
    // The view's bounds as they are before the zoom changes.
    if (r == kNoErr) {
        r = sAIDocumentView->GetDocumentViewBounds(nullptr, &view);
    }
    if (r == kNoErr) {
        const AIReal zoomX = (view.right - view.left) / (artboard.right - artboard.left);
        const AIReal zoomY = (view.top - view.bottom) / (artboard.top - artboard.bottom);
        r = sAIDocumentView->SetDocumentViewZoom(nullptr, std::min(zoomX, zoomY));
    }
    if (r == kNoErr) {
        // Half the artboard's right and top: the centre of an artboard whose origin is (0, 0).
        const AIRealPoint centre{artboard.right * 0.5, artboard.top * 0.5};
        r = sAIDocumentView->SetDocumentViewCenter(nullptr, &centre);
    }
    return r;
}
