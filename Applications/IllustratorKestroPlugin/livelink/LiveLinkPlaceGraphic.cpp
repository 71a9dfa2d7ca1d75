// The first step of the update sequence: the saved document goes onto its CAD layer as a graphic,
// at the design's place in the drawing and on the side of the layer that matches its face.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/TextConversions.h"
#include "cadpdf/DesignInfo.h"
#include "livelink/CadAutomationWrappers.h"
#include "livelink/CadText.h"
#include "livelink/FaceText.h"
#include "livelink/LiveLink.h"
#include "livelink/PlacementGeometry.h"

namespace {

// The CAD's values that the placement writes and compares.
constexpr SHORT kFileGraphicKind = 0;
constexpr LONG kMustBePlacedAgain = 0;
constexpr LONG kAddFlags = 0;
constexpr LONG kGraphicEntityType = 8;
constexpr LONG kShown = 1;
constexpr LONG kHidden = 0;
// The application setting while the graphic is placed.
constexpr LONG kPlacingSetting = 5;

// The import quality of a graphic quality; anything outside 1 to 3 is the lowest.
LONG ImportQuality(ai_int32 graphicQuality)
{
    switch (graphicQuality) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 4;
    default:
        return 1;
    }
}

// Side A or B of a graphic entity or of placement options; E_POINTER for a missing object.
template <typename Sides> CadGraphicSidePtr SideOf(const Sides& sides, bool sideA)
{
    return sideA ? sides->GetSideA() : sides->GetSideB();
}

// Puts back what the placement changed in the user's CAD. On the normal way Now does it, and its
// failure counts; on the way out of a failure the destructor tries, ignoring a failure of its own,
// since a CAD left on another layer with a changed setting is worse than one more call.
template <typename Undo> class PutBack {
public:
    explicit PutBack(Undo undo) : undo_(std::move(undo)) {}
    ~PutBack()
    {
        if (undo_) {
            try {
                (*undo_)();
            } catch (...) {
                // The failure under way is the one that counts.
            }
        }
    }
    PutBack(const PutBack&) = delete;
    PutBack& operator=(const PutBack&) = delete;

    void Now()
    {
        Undo undo = std::move(*undo_);
        undo_.reset();
        undo();
    }

private:
    std::optional<Undo> undo_;
};

// The last file graphic of the collection placed from the path, compared byte for byte; whether any
// of them must be placed again turns `moved` on.
CadGraphicPtr PlacedGraphicOf(const CadGraphicsPtr& graphics, const std::string& path, bool& moved)
{
    CadGraphicPtr found;
    for (LONG index = 1; index <= graphics->GetCount(); ++index) {
        CadGraphicPtr graphic = graphics->GetItem(_variant_t(index));
        if (!graphic || graphic->GetKind() != kFileGraphicKind ||
            WideToUtf8(graphic->GetFilePath()) != path) {
            continue;
        }
        if (graphic->GetStatus() == kMustBePlacedAgain) {
            moved = true;
        }
        found = std::move(graphic);
    }
    return found;
}

CadGraphicPtr AddGraphic(CadApplication& application, const CadGraphicsPtr& graphics, const std::string& path,
                         ai_int32 graphicQuality)
{
    const CadImportSettingsPtr import = application.GetSettingsFactory()->CreateImportSettings();
    import->PutFirst(0);
    import->PutSecond(1);
    import->PutFourth(0);
    import->PutThird(ImportQuality(graphicQuality));
    CadGraphicPtr added = graphics->Add(CadText(path), kAddFlags, import);
    if (!added) {
        _com_issue_error(E_POINTER);
    }
    return added;
}

// Every graphic entity of the layer, whatever it shows: hidden on our side when the other side
// shows it, deleted after the scan when it does not. Other entities stay as they are.
void ClearOurSide(const CadLayerPtr& layer, bool ourSideIsA)
{
    const CadLayerContentsPtr contents = layer->GetContents();
    if (!contents) {
        return;
    }
    const CadLayerItemsPtr items = contents->GetItems();
    std::vector<CadEntityPtr> deleted;
    for (LONG index = 1; index <= items->GetCount(); ++index) {
        const CadLayerItemPtr item = items->GetItem(_variant_t(index));
        CadEntityPtr entity = item ? item->GetEntity() : nullptr;
        if (!entity || entity->GetType() != kGraphicEntityType) {
            continue;
        }
        const CadGraphicEntityPtr sides(entity);
        if (!sides) {
            continue;
        }
        if (SideOf(sides, !ourSideIsA)->GetState() != kShown) {
            deleted.push_back(std::move(entity));
        } else {
            SideOf(sides, ourSideIsA)->PutState(kHidden);
        }
    }
    for (const CadEntityPtr& entity : deleted) {
        entity->Delete();
    }
}

CadPlacementOptionsPtr PlacementOptions(CadApplication& application, CadGraphic* graphic, bool ourSideIsA)
{
    CadPlacementOptionsPtr options = application.GetSettingsFactory()->CreatePlacementOptions();
    const CadGraphicSidePtr ours = SideOf(options, ourSideIsA);
    ours->PutGraphic(graphic);
    ours->PutState(kShown);
    SideOf(options, !ourSideIsA)->PutState(kHidden);
    options->PutSecond(0);
    options->PutFirst(3);
    options->PutThird(1);
    return options;
}

} // namespace

void LiveLink::PlaceGraphic()
{
    request = LiveLinkRequest::None;
    if (designInfo == nullptr) {
        return;
    }
    const CadDrawingPtr drawing = application->GetActiveDrawing();
    if (!drawing) {
        return;
    }
    // The pass holds the mutex throughout, and a record leaves the Live Link only under it, so the
    // record lives, unchanged but for this cache, until the pass ends.
    DesignInfo& record = *designInfo;

    CadLayerPtr userLayer;
    if (documentLayer) {
        userLayer = drawing->GetActiveLayer();
        drawing->PutActiveLayer(documentLayer);
        documentLayer = nullptr;
    }
    PutBack activeLayer([&] {
        if (userLayer) {
            drawing->PutActiveLayer(userLayer);
        }
    });

    const bool facesAgree = ShowsOutside(record) == IsActuallyOutside(record);
    const CornerPoint bottomLeft = ParseCorner(record.bottomLeft);
    const CornerPoint topRight = ParseCorner(record.topRight);
    const PlacementRectangle place =
        PlacementOf(artboardBounds, cutLayerBounds, bottomLeft, topRight, facesAgree);

    // Written before anything else can fail, so a later failure keeps it. A NaN never matches.
    const double placement[4] = {place.left, place.right, place.top, place.bottom};
    bool moved = !record.hasPlacement || !std::equal(placement, placement + 4, record.placement);
    std::copy(placement, placement + 4, record.placement);
    record.hasPlacement = true;

    CadGraphicsPtr graphics = drawing->GetGraphics();
    CadGraphicPtr graphic = PlacedGraphicOf(graphics, documentPath, moved);
    const ai_int32 quality = updateGraphicQuality;
    const bool requalified = !record.hasPlacedQuality || record.placedQuality != quality;
    if (graphic && !requalified && !moved) {
        activeLayer.Now();
        return;
    }
    if (!graphic || requalified) {
        record.placedQuality = quality;
        record.hasPlacedQuality = true;
        graphic = AddGraphic(*application, graphics, documentPath, quality);
    }

    // Our side is side A when the faces agree. Without an active layer: E_POINTER.
    ClearOurSide(drawing->GetActiveLayer(), facesAgree);
    CadPlacementOptionsPtr options = PlacementOptions(*application, graphic, facesAgree);

    const CadApplicationSettingPtr setting = application->GetApplicationSetting();
    const LONG userSetting = setting->GetValue();
    setting->PutValue(kPlacingSetting);
    PutBack applicationSetting([&] { setting->PutValue(userSetting); });
    {
        const CadLayerPlacerPtr placer = drawing->GetActiveLayer()->GetPlacer();
        placer->Place(place.left, place.bottom, place.width, place.height, options);
    }
    options = nullptr;
    graphics = nullptr;
    graphic = nullptr;
    applicationSetting.Now();
    activeLayer.Now();
}
