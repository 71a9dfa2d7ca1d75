// The status poll: what the CAD has active, and which open Kestro PDF, if any, shows it.
#include <string>

#include "base/TextConversions.h"
#include "cadpdf/DesignInfo.h"
#include "livelink/CadAutomationWrappers.h"
#include "livelink/CadValues.h"
#include "livelink/FaceText.h"
#include "livelink/LiveLink.h"

namespace {

constexpr char kSeparator[] = " - ";

} // namespace

LiveLinkLayerMatch LiveLink::PollStatus() noexcept
{
    request = LiveLinkRequest::None;
    activeLayerIsOneUp = false;
    LiveLinkLayerMatch found = LiveLinkLayerMatch::None;
    if (!application) {
        state = LiveLinkState::Disconnected;
        waitReason = LiveLinkWaitReason::None;
        // Nothing known is active any more.
        activeLayerText.clear();
        return found;
    }
    try {
        PollActiveLayer(found);
    } catch (...) {
        // A CAD that failed a call has gone as far as Live Link is concerned; the caller decides
        // what becomes of the worker. The text and the flag keep what was written.
        state = LiveLinkState::Disconnected;
        waitReason = LiveLinkWaitReason::None;
    }
    return found;
}

void LiveLink::PollActiveLayer(LiveLinkLayerMatch& found)
{
    if (!application->GetActiveDatabase()) {
        // As for a missing drawing: nothing known is active.
        activeLayerText.clear();
        waitReason = LiveLinkWaitReason::NoActiveDatabaseInKestro;
        return;
    }
    const CadDrawingPtr drawing = application->GetActiveDrawing();
    if (!drawing || !drawing->GetName()) {
        activeLayerText.clear();
        waitReason = LiveLinkWaitReason::NoActiveDrawingInKestro;
        return;
    }
    // Each step below asks the application afresh; a drawing gone missing in between raises
    // E_POINTER through the smart pointer.
    const CadLayerPtr layer = application->GetActiveDrawing()->GetActiveLayer();
    if (!layer || !layer->GetName()) {
        activeLayerText.clear();
        waitReason = LiveLinkWaitReason::NoActiveLayerInKestro;
        return;
    }
    activeLayerText = WideToUtf8(drawing->GetName());
    const std::string type = WideToUtf8(layer->GetType());
    activeLayerText += kSeparator + WideToUtf8(layer->GetName());
    if (type == cadvalues::kThreeDimensionalType) {
        MatchThreeDimensionalLayer(*layer, found);
    } else {
        MatchTwoDimensionalLayer(found);
    }
}

void LiveLink::MatchTwoDimensionalLayer(LiveLinkLayerMatch& found)
{
    activeLayerIsOneUp = true;
    activeLayerText += kSeparator;
    const bool cadOutside = application->GetActiveDrawing()->GetView()->GetFace() == cadvalues::kOutsideFace;
    activeLayerText += FaceText(cadOutside);
    if (designInfo == nullptr) {
        waitReason = LiveLinkWaitReason::NoActiveKestroPDF;
        return;
    }
    const std::string identifier =
        WideToUtf8(application->GetActiveDrawing()->GetActiveLayer()->GetIdentifier());
    if (identifier == designInfo->layerGuid) {
        if (ShowsOutside(*designInfo) == cadOutside) {
            found = LiveLinkLayerMatch::CurrentDocument;
            return;
        }
        waitReason = LiveLinkWaitReason::FaceDoesNotMatchPDF;
    } else {
        waitReason = LiveLinkWaitReason::LayerDoesNotMatchPDF;
    }
    for (const DesignInfo* other : otherDesignInfos) {
        if (other != nullptr && other->layerGuid == identifier && ShowsOutside(*other) == cadOutside) {
            found = LiveLinkLayerMatch::OtherDocument;
        }
    }
}

void LiveLink::MatchThreeDimensionalLayer(CadLayer& layer, LiveLinkLayerMatch& found)
{
    if (designInfo == nullptr) {
        waitReason = LiveLinkWaitReason::LayerDoesNotMatchPDF;
        return;
    }
    const Cad3DContentsPtr contents = layer.GetContents3D();
    const Cad3DItemsPtr items = contents ? contents->GetItems() : nullptr;
    // The first item that refers to an open document decides; the count is read before every pass,
    // the last one included.
    for (LONG index = 1; items && index <= items->GetCount() && found == LiveLinkLayerMatch::None; ++index) {
        const Cad3DItemPtr item = items->GetItem(_variant_t(index));
        const Cad3DContentPtr content = item ? item->GetContent() : nullptr;
        if (!content || content->GetKind() != cadvalues::kLayerReferenceKind) {
            continue;
        }
        // A layer reference that does not offer its interface raises E_POINTER here.
        const Cad3DLayerReferencePtr reference(content);
        const std::string referenced = WideToUtf8(reference->GetLayerIdentifier());
        if (referenced == designInfo->layerGuid) {
            found = LiveLinkLayerMatch::CurrentDocument;
            continue;
        }
        for (const DesignInfo* other : otherDesignInfos) {
            if (other != nullptr && other->layerGuid == referenced) {
                found = LiveLinkLayerMatch::OtherDocument;
            }
        }
    }
    // Another document's layer is no match for the current one either.
    if (found != LiveLinkLayerMatch::CurrentDocument) {
        waitReason = LiveLinkWaitReason::LayerDoesNotMatchPDF;
    }
}
