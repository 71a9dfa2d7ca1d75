// The export of the CAD's active layer as a PDF into the working directory, the second half of
// Open.
#include <string>

#include "base/PluginPreferences.h"
#include "base/TextConversions.h"
#include "livelink/ActiveCadLayer.h"
#include "livelink/CadAutomationWrappers.h"
#include "livelink/CadText.h"
#include "livelink/CadValues.h"
#include "livelink/Completes.h"
#include "livelink/FaceText.h"
#include "livelink/LiveLink.h"

namespace {

// The Master Tool Setting lookup's group and flags, the export's options and its success.
constexpr LONG kMasterToolSettingGroup = 1;
constexpr LONG kMasterToolSettingFlags = 0;
constexpr LONG kImportExportKind = 1;
constexpr LONG kPdfExportOptions = 12;
constexpr SHORT kExported = 1;

constexpr char kSeparator[] = " - ";

} // namespace

LiveLinkError LiveLink::ExportActiveLayer() noexcept
{
    request = LiveLinkRequest::None;
    LiveLinkError result = LiveLinkError::NoActiveLiveLink;
    if (!application || !Completes([&] { result = ExportCheckedLayer(); })) {
        Disconnect();
        return LiveLinkError::NoActiveLiveLink;
    }
    return result;
}

LiveLinkError LiveLink::ExportCheckedLayer()
{
    // This drawing serves every later step.
    const ActiveCadLayer active = AskActiveLayer(application);
    if (active.missing != LiveLinkError::None) {
        return active.missing;
    }
    const CadDrawingPtr& drawing = active.drawing;
    const CadLayerPtr& layer = active.layer;
    if (layer->GetEntities()->GetCount() < 1) {
        return LiveLinkError::LayerHasNoEntities;
    }
    if (WideToUtf8(layer->GetType()) == cadvalues::kThreeDimensionalType) {
        return LiveLinkError::ActiveLayerIs3D;
    }
    // Only the CAD knows which names it has, an empty one included.
    const std::string settingName = preferences != nullptr ? preferences->GetLiveLinkExportMTSString() : "";
    const CadMasterToolSettingPtr setting = active.database->GetMasterToolSetting(
        CadText(settingName), kMasterToolSettingGroup, kMasterToolSettingFlags);
    if (!setting) {
        return LiveLinkError::CouldNotFindExportMTS;
    }
    if (setting->GetKind() != kImportExportKind) {
        return LiveLinkError::ExportMTSIsNotPDF;
    }
    // Passed on as stored: whether it exists, or ends in a separator, is the CAD's affair.
    const std::string folder = preferences != nullptr ? preferences->GetLiveLinkWorkingDirString() : "";
    if (folder.empty()) {
        return LiveLinkError::NoWorkingDirSpecified;
    }
    // The drawing's name first: the operands of one expression would be asked in no set order.
    std::string name = WideToUtf8(drawing->GetName()) + kSeparator;
    name += WideToUtf8(layer->GetName()) + kSeparator;
    name += FaceText(drawing->GetView()->GetFace() == cadvalues::kOutsideFace);
    const std::string path = folder + "\\" + MakeValidFileName(name) + ".pdf";
    if (layer->ExportPdf(CadText(path), setting, kPdfExportOptions) != kExported) {
        return LiveLinkError::ExportFailedForUnknownReason;
    }
    state = LiveLinkState::Connected;
    waitReason = LiveLinkWaitReason::None;
    exportedPdfPath = path;
    return LiveLinkError::None;
}
