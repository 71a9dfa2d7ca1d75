// The second step of the update sequence: the 3D views of the active drawing that show the
// document's layer get fresh 3D graphic settings.
#include <string>

#include "base/TextConversions.h"
#include "cadpdf/DesignInfo.h"
#include "livelink/CadAutomationWrappers.h"
#include "livelink/CadValues.h"
#include "livelink/Completes.h"
#include "livelink/LiveLink.h"

namespace {

// The 3D quality of a graphic quality; anything outside 1 to 3 is the lowest.
LONG ThreeDimensionalQuality(ai_int32 graphicQuality)
{
    return graphicQuality >= 1 && graphicQuality <= 3 ? graphicQuality : 0;
}

} // namespace

void LiveLink::Refresh3DGraphics(const DesignInfo* record) noexcept
{
    request = LiveLinkRequest::None;
    if (record == nullptr) {
        return;
    }
    if (!Completes([&] { RefreshReferences(record->layerGuid); })) {
        Disconnect();
    }
}

void LiveLink::RefreshReferences(const std::string& layerGuid)
{
    const CadDrawingPtr drawing = application->GetActiveDrawing();
    const CadLayersPtr layers = drawing ? drawing->GetLayers() : nullptr;
    if (!layers) {
        return;
    }
    // One settings object for every reference; a missing factory, options or settings object
    // raises E_POINTER.
    const Cad3DGraphicSettingsPtr settings =
        application->GetSettingsFactory()->Create3DOptions()->GetGraphicSettings();
    settings->PutFirst(0);
    settings->PutThird(1);
    settings->PutSecond(0);
    settings->PutFourth(0);
    settings->PutFifth(ThreeDimensionalQuality(updateGraphicQuality));

    // Every count is asked again before every item; every matching reference of every 3D layer
    // gets the settings.
    for (LONG layerIndex = 1; layerIndex <= layers->GetCount(); ++layerIndex) {
        const CadLayerPtr layer = layers->GetItem(_variant_t(layerIndex));
        if (!layer || WideToUtf8(layer->GetType()) != cadvalues::kThreeDimensionalType) {
            continue;
        }
        const Cad3DContentsPtr contents = layer->GetContents3D();
        const Cad3DItemsPtr items = contents ? contents->GetItems() : nullptr;
        for (LONG itemIndex = 1; items && itemIndex <= items->GetCount(); ++itemIndex) {
            const Cad3DItemPtr item = items->GetItem(_variant_t(itemIndex));
            const Cad3DContentPtr content = item ? item->GetContent() : nullptr;
            if (!content || content->GetKind() != cadvalues::kLayerReferenceKind) {
                continue;
            }
            // A layer reference that does not offer its interface raises E_POINTER here.
            const Cad3DLayerReferencePtr reference(content);
            if (WideToUtf8(reference->GetLayerIdentifier()) == layerGuid) {
                reference->ApplyGraphicSettings(settings);
            }
        }
    }
}
