// IllustratorKestroPlugin::ProcessKestroPdf: the work on a Kestro PDF right after the host opened
// it. [main-thread]
#include <utility>

#include "cadpdf/FitArtboardInView.h"
#include "cadpdf/GraphicsLayer.h"
#include "cadpdf/LayersBySpotColour.h"
#include "cadpdf/SinglePageDesign.h"
#include "shell/IllustratorKestroPlugin.h"

ASErr IllustratorKestroPlugin::ProcessKestroPdf()
{
    // A document the split cannot reorganise is still recorded and fitted.
    SplitLayersBySpotColour(preferences);

    SinglePageDesign design = ReadSinglePageDesign(converter.get());
    if (design.record) {
        // One record per document: a document processed again keeps the record it has, which
        // Live Link may still be reading, and the new one goes.
        const auto entry = designInfos.try_emplace(design.document, std::move(design.record)).first;
        ShowInStructuralDesignPanel(entry->second.get());
    }
    if (design.hostError != kNoErr) {
        return design.hostError;
    }
    if (const ai_int32 r = MakeGraphicsLayerCurrent(); r != kNoErr) {
        return r;
    }
    return FitArtboardInView();
}
