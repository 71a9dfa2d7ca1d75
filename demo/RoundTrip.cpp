/*
 * Plays the user's part in a round trip: the CAD's exported layer is opened as a document, its art
 * is moved, and saving it updates the drawing. Open sets the document and file that the later
 * steps work on. Each save is framed by two records of the drawing, and the second is taken once
 * the CAD has logged the end of the update, because that work runs on another thread. The last
 * step opens an unrelated document and checks that the update button then begins no update.
 */
#include "RoundTrip.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "DrawingReport.h"
#include "LiveLinkPanel.h"
#include "Report.h"

namespace {

using kestrocad::Operation;

constexpr char kPrefix[] = "IllustratorKestroPlugin";
// The layer of the design's cut lines, named after the drawing's cut palette.
constexpr char kCutLayer[] = "Cut";
// An update sequence takes a few milliseconds; this is far beyond any.
constexpr auto kPatience = std::chrono::seconds(5);

// Starts inside out, so that the first min and max with real bounds set all four edges. A box to
// which nothing was added keeps these extremes.
struct Box {
    double left = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double top = std::numeric_limits<double>::lowest();
};

std::string BoxText(const Box& box)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g) - (%g, %g)", box.left, box.bottom, box.right, box.top);
    return text;
}

// Searches depth first, a layer's sublayers before its next sibling, and returns the first match.
// The pointer leads into `layers`, so the document state must outlive it.
const sim::LayerState* FindLayer(const std::vector<sim::LayerState>& layers, const std::string& title)
{
    for (const sim::LayerState& layer : layers) {
        if (layer.title == title) {
            return &layer;
        }
        if (const sim::LayerState* found = FindLayer(layer.sublayers, title)) {
            return found;
        }
    }
    return nullptr;
}

// Where the art of the document's cut layer lies, in page coordinates.
Box CutArt(const sim::DocumentState& document)
{
    Box box;
    // Takes the art directly on the layer, not that of its sublayers. Without such a layer the box
    // stays in its inside-out starting state.
    if (const sim::LayerState* cut = FindLayer(document.layers, kCutLayer)) {
        for (const sim::ArtState& art : cut->art) {
            box = {std::min(box.left, art.bounds.left), std::min(box.bottom, art.bounds.bottom),
                   std::max(box.right, art.bounds.right), std::max(box.top, art.bounds.top)};
        }
    }
    return box;
}

// The user selects all the art and drags it.
void MoveAllArt(sim::Host& host, AIDocumentHandle document, const std::vector<sim::LayerState>& layers,
                AIRealPoint offset)
{
    for (const sim::LayerState& layer : layers) {
        host.MoveLayerArt(document, layer.title, offset);
        MoveAllArt(host, document, layer.sublayers, offset);
    }
}

// The error_code overload does not throw; a missing file gives 0, the same as an empty one.
std::uintmax_t FileSize(const std::string& file)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

// Holds references to the host, bridge, CAD and folder, which must outlive it. The other methods
// use the document and file that Open sets, so Run goes no further when Open fails.
class RoundTrip {
public:
    RoundTrip(sim::Host& host, plugplugsim::Bridge& bridge, kestrocad::KestroCad& cad,
              const WorkingFolder& folder)
        : host_(host), bridge_(bridge), cad_(cad), folder_(folder)
    {
    }

    // Auto-update is ticked before the first save, since the saves are what should start the
    // updates. The unrelated document comes last because it takes the place of the design as the
    // current document.
    void Run()
    {
        if (!Open()) {
            return;
        }
        TickAutoUpdate();
        const Box before = CutArt(host_.Document(document_));
        // The y axis points up, so -6 moves the art down: a box from (100, 200) goes to (112,
        // 194).
        MoveAllArt(host_, document_, host_.Document(document_).layers, {12, -6});
        std::printf("the user moves the whole design 12 pt right and 6 pt down on the artboard\n");
        std::printf("  the %s layer's art: %s -> %s\n", kCutLayer, BoxText(before).c_str(),
                    BoxText(CutArt(host_.Document(document_))).c_str());
        SaveAndShowTheDrawing("the user saves");
        SaveAndShowTheDrawing("the user saves again, nothing moved");
        PickGraphicQuality(2, "graphicQualityHighLabel");
        SaveAndShowTheDrawing("the user saves");
        UpdateWithoutAKestroPdf();
    }

private:
    std::string Shown(const std::string& path) const { return folder_.Shown(path); }

    bool Open()
    {
        const std::size_t seen = host_.UserLog().size();
        bridge_.Send(kOpenClick, kLiveLinkPanel, nullptr);
        std::printf("the user presses Open\n");
        PrintUserRecords(host_, seen);
        if (host_.UserLog().size() == seen) {
            std::printf("  no alert, and no question although never-prompt is off: Open processes its file\n"
                        "  without asking\n");
        }
        // The file name is copied out of the call, so nothing refers to the model afterwards. The
        // last export is taken as the one Open asked for.
        const std::string file = cad_.With([](kestrocad::Model& model) {
            return model.exports.empty() ? std::string() : model.exports.back().file;
        });
        if (file.empty()) {
            std::printf("  Kestro CAD wrote no file\n");
            return false;
        }
        std::printf("  Kestro CAD exported its active layer to %s in the working directory, %ju bytes\n",
                    Shown(file).c_str(), FileSize(file));
        // Must be read before any other document is opened, as it takes whichever is current.
        document_ = host_.CurrentDocument();
        file_ = file;
        std::printf("  the host opened it, and the plug-in processed it:\n");
        PrintDocument(host_.Document(document_));
        PrintLiveLinkState(bridge_, "the panel");
        return true;
    }

    void TickAutoUpdate()
    {
        bridge_.Send(kAutoUpdateChange, kLiveLinkPanel, "<payload><autoUpdate>true</autoUpdate></payload>");
        std::printf("the user ticks \"%s\" in the panel\n",
                    PayloadValue(LastLiveLinkState(bridge_), "autoUpdateLabel").c_str());
        // Read back from the host's store, not from the panel, to show that the tick was kept. A
        // preference that is not there prints as false, like a stored 0.
        const auto stored =
            host_.StoredBoolean(kPrefix, "LiveLinkAutoUpdateKestroIllustratorKestroPreference");
        std::printf("  the store holds auto-update on save: %s\n", stored && *stored != 0 ? "true" : "false");
    }

    // The number is what the plug-in receives; `labelKey` just picks the name to print from the
    // panel's state, so the caller must pass a pair that belongs together.
    void PickGraphicQuality(int quality, const char* labelKey)
    {
        const std::string payload =
            "<payload><graphicQuality>" + std::to_string(quality) + "</graphicQuality></payload>";
        bridge_.Send(kGraphicQualityChange, kLiveLinkPanel, payload.c_str());
        std::printf("the user picks the graphic quality \"%s\" in the panel\n",
                    PayloadValue(LastLiveLinkState(bridge_), labelKey).c_str());
        const auto stored = host_.StoredInteger(kPrefix, "LiveLinkGraphicQualityIllustratorKestroPreference");
        std::printf("  the store holds graphic quality %s\n",
                    stored ? std::to_string(*stored).c_str() : "none");
    }

    // The user's save; with auto-update on, the plug-in places the saved file back into the
    // drawing on its worker, and the demo waits for the CAD's closing call of that update.
    void SaveAndShowTheDrawing(const std::string& what)
    {
        // The record and both log lengths must be taken before the save: the worker may start, or
        // even finish, the update before SaveDocument returns. Taken later, the record could
        // already hold the new state and the wait could miss its call.
        const DrawingRecord before = RecordDrawing(cad_);
        const std::size_t logged = cad_.CallLogSize();
        const std::size_t seen = host_.UserLog().size();
        Step(what, host_.SaveDocument(document_));
        std::printf("  the host wrote %s again, %ju bytes\n", Shown(file_).c_str(), FileSize(file_));
        const bool updated =
            cad_.WaitForCall(Operation::CadApplication_raw_EndUpdate, logged, kPatience).has_value();
        // Printed after the wait, so that alerts raised during the update are included as well as
        // those of the save itself.
        PrintUserRecords(host_, seen);
        if (!updated) {
            std::printf("  no update reached Kestro CAD within %lld s\n",
                        static_cast<long long>(kPatience.count()));
            return;
        }
        std::printf("  the plug-in updated Kestro CAD; the drawing \"%s\" afterwards:\n",
                    before.name.c_str());
        // Taken after the closing call, so the record does not catch the update halfway.
        const DrawingRecord after = RecordDrawing(cad_);
        PrintDrawingChanges(before, after, [this](const std::string& path) { return Shown(path); });
        PrintWhereTheCutLineLands(before);
    }

    // The placement puts the page so that its cut line lies on the drawing's, wherever the user
    // moved the design on the page. Seen from the design's own face, as the drawing is now.
    void PrintWhereTheCutLineLands(const DrawingRecord& before)
    {
        // Reads the placement and the drawn line in one call and returns copies, so both belong to
        // the same moment. The drawing must have an active layer.
        const auto [placed, drawn] = cad_.With([&](kestrocad::Model& model) {
            const auto& layer = *model.activeDrawing->activeLayer;
            const auto old =
                std::find_if(before.layers.begin(), before.layers.end(),
                             [&](const DrawingRecord::Layer& seen) { return seen.identity.get() == &layer; });
            // As in the report of changes, more calls than before mean that this save placed
            // something, and the last one counts. Otherwise `call` stays empty and nothing is
            // printed.
            const std::size_t placedBefore = old != before.layers.end() ? old->placeCalls.size() : 0;
            std::optional<kestrocad::PlaceCall> call;
            if (layer.placeCalls.size() > placedBefore) {
                call = layer.placeCalls.back();
            }
            Box cut;
            for (const auto& entity : layer.entities) {
                // The same word names the document's layer and the kind of the drawing's lines.
                // Every cut line on the active layer widens the box.
                if (entity->lineKind == kCutLayer) {
                    for (const kestrocad::Point& point : entity->path) {
                        cut = {std::min(cut.left, point.x), std::min(cut.bottom, point.y),
                               std::max(cut.right, point.x), std::max(cut.top, point.y)};
                    }
                }
            }
            return std::pair(call, cut);
        });
        if (!placed) {
            return;
        }
        const sim::DocumentState document = host_.Document(document_);
        const AIRealRect& page = document.artboards.at(static_cast<std::size_t>(document.activeArtboard));
        const Box art = CutArt(document);
        // Takes the art's distance from the page's lower left corner and adds the point where the
        // page was placed. With the page's left at 100, the art's at 130 and x at -20, the line
        // lands at -20 + 130 - 100 = 10. After a move by 12 the art is at 142, and x must be -32
        // to land there again. No scale is applied: one unit on the page counts as one in the
        // drawing.
        const Box lands{placed->x + art.left - page.left, placed->y + art.bottom - page.bottom,
                        placed->x + art.right - page.left, placed->y + art.top - page.bottom};
        std::printf("    the page's cut line lands on %s, the drawing's cut line is %s\n",
                    BoxText(lands).c_str(), BoxText(drawn).c_str());
    }

    void UpdateWithoutAKestroPdf()
    {
        ASErr opened = kNoErr;
        host_.OpenDocument(sim::DocumentSpec{}, &opened);
        Step("the user opens a PDF from elsewhere, no Kestro PDF", opened);
        PrintLiveLinkState(bridge_, "the panel");
        // Lets the worker notice the new document first, so the button is pressed with the panel's
        // state up to date.
        AwaitLiveLinkStateChange(bridge_, "its next look at Kestro CAD");
        // Counts the updates begun before the click; an equal count afterwards shows that the
        // click began none.
        const int updates = cad_.With([](kestrocad::Model& model) { return model.updatesBegun; });
        const std::size_t seen = host_.UserLog().size();
        bridge_.Send(kUpdateClick, kLiveLinkPanel, nullptr);
        std::printf("the user presses \"%s\"\n",
                    PayloadValue(LastLiveLinkState(bridge_), "updateKestroLabel").c_str());
        PrintUserRecords(host_, seen);
        const bool untouched =
            cad_.With([&](kestrocad::Model& model) { return model.updatesBegun == updates; });
        std::printf("  Kestro CAD's drawing: %s\n", untouched ? "no update began" : "an update began");
    }

    sim::Host& host_;
    plugplugsim::Bridge& bridge_;
    kestrocad::KestroCad& cad_;
    const WorkingFolder& folder_;
    // Null until Open has succeeded.
    AIDocumentHandle document_ = nullptr;
    std::string file_;
};

} // namespace

// The object lives for this one call, so a second run starts without a document or file from the
// first.
void RunRoundTrip(sim::Host& host, plugplugsim::Bridge& bridge, kestrocad::KestroCad& cad,
                  const WorkingFolder& folder)
{
    RoundTrip(host, bridge, cad, folder).Run();
}
