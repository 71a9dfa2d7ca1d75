/*
 * Reads the active artboard's rectangle and the view's bounds, then sets the zoom and after it the
 * centre of the current view. All host calls go through one ResultSteps, whose result is returned.
 */
#include "cadpdf/FitArtboardInView.h"

#include <algorithm>

#include "base/DocumentObjects.h"
#include "base/ResultSteps.h"
#include "base/Suites.h"

ai_int32 FitArtboardInView()
{
    OwnedArtboardList list;
    OwnedArtboardProperties properties;
    ai_int32 active = 0;
    AIRealRect artboard{};
    AIRealRect view{};

    ResultSteps steps;
    steps([&] { return list.Create(); });
    steps([&] { return sAIArtboard->GetActive(list.get(), &active); });
    // The properties object must exist before the next call can fill it.
    steps([&] { return properties.Create(); });
    steps([&] { return sAIArtboard->GetArtboardProperties(list.get(), active, properties.get()); });
    steps([&] { return sAIArtboard->GetPosition(properties.get(), &artboard); });
    // The view's bounds as they are before the zoom changes.
    steps([&] { return sAIDocumentView->GetDocumentViewBounds(nullptr, &view); });
    // The smaller ratio is taken, so the tighter side decides: a view of 800 by 600 over an
    // artboard of 400 by 600 gives 2 and 1, and the zoom is 1.
    steps([&] {
        const AIReal zoomX = (view.right - view.left) / (artboard.right - artboard.left);
        const AIReal zoomY = (view.top - view.bottom) / (artboard.top - artboard.bottom);
        return sAIDocumentView->SetDocumentViewZoom(nullptr, std::min(zoomX, zoomY));
    });
    steps([&] {
        // Half the artboard's right and top: the centre of an artboard whose origin is (0, 0).
        const AIRealPoint centre{artboard.right * 0.5, artboard.top * 0.5};
        return sAIDocumentView->SetDocumentViewCenter(nullptr, &centre);
    });
    return steps.Result();
}
