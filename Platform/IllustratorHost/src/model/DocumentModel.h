// The host's documents: layers in a tree, each with the group that holds its art, art of the
// host's kinds with their paint and bounds, the swatch list over custom colours, artboards, the
// view and the colour model; and the host objects that document work hands out (art sets,
// artboard lists and property records), which the plug-in gives back.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AITypes.h"
#include "HandleTable.h"
#include "IllustratorHost/Host.h"
#include "model/ArtSetRecord.h"

namespace sim {

// What most calls read comes first, so that a call touches little memory.
struct ArtRecord {
    AIDocumentHandle document = nullptr;
    ai_int16 type = kUnknownArt;
    ai_int32 userAttributes = 0;
    // Its place in the paint order: the group that holds it (null for a layer's own group), its
    // neighbours there, and the art it holds, topmost first. A linked list, so art is placed and
    // removed without shifting its neighbours.
    AIArtHandle parent = nullptr;
    AIArtHandle above = nullptr;
    AIArtHandle below = nullptr;
    AIArtHandle top = nullptr;
    AIArtHandle bottom = nullptr;
    AIColor fill{kNoneColor, {}};
    AIColor stroke{kNoneColor, {}};
    AIRealRect bounds{};
    std::string name;
    std::vector<PathSegment> outline; // a path's geometry where it came from a file
};

struct LayerRecord {
    AIDocumentHandle document = nullptr;
    std::u16string title;
    AIRGBColor colour{};
    bool editable = true;
    bool isTemplate = false;
    AIArtHandle group = nullptr;          // holds the layer's art
    AILayerHandle parent = nullptr;       // null for a top-level layer
    std::vector<AILayerHandle> sublayers; // topmost first
};

struct SwatchRecord {
    std::u16string name;
    AIColor colour{kNoneColor, {}};
};

struct CustomColourRecord {
    AICustomColor colour{};
};

struct FileFormatRecord {
    std::string name;
};

struct DocumentRecord {
    AIFileFormatHandle format = nullptr;
    // Where it was opened from (empty for a document made in place), and whether that is a real
    // file, written again on save; a file the test registered only stands for one.
    std::filesystem::path file;
    bool writesBack = false;
    std::optional<std::string> xmp;
    std::vector<AILayerHandle> layers; // top level, topmost first
    AILayerHandle currentLayer = nullptr;
    AISwatchListRef swatchList = nullptr;
    std::vector<AISwatchRef> swatches;
    std::vector<AICustomColorHandle> customColours;
    std::vector<AIRealRect> artboards;
    ai_int32 activeArtboard = 0;
    AIReal viewWidth = 0, viewHeight = 0; // the window, in points at zoom 1
    AIReal zoom = 1;
    AIRealPoint centre{};
    ai_int16 colourModel = kDocCMYKColor;
    int saves = 0;
    int newLayers = 0; // numbers the titles of inserted layers
    // The first layer of each title, depth first from the top: made when a title is first looked
    // up, and dropped when a layer is inserted or retitled, so a lookup costs the same however many
    // layers the document has.
    std::optional<std::unordered_map<std::u16string, AILayerHandle>> layersByTitle;
};

struct SwatchListRecord {
    AIDocumentHandle document = nullptr;
};

struct ArtboardPropertiesRecord {
    AIRealRect bounds{};
};

struct ArtboardListRecord {
    AIDocumentHandle document = nullptr;
};

class DocumentModel {
public:
    explicit DocumentModel(HandleBook& book)
        : documents(book, HandleKind::Document), layers(book, HandleKind::Layer), art(book, HandleKind::Art),
          swatches(book, HandleKind::Swatch), swatchLists(book, HandleKind::SwatchList),
          customColours(book, HandleKind::CustomColour), fileFormats(book, HandleKind::FileFormat),
          artSets(book, HandleKind::ArtSet), artboardProperties(book, HandleKind::ArtboardProperties),
          artboardLists(book, HandleKind::ArtboardList)
    {
    }

    HandleTable<AIDocumentHandle, DocumentRecord> documents;
    HandleTable<AILayerHandle, LayerRecord> layers;
    HandleTable<AIArtHandle, ArtRecord> art;
    HandleTable<AISwatchRef, SwatchRecord> swatches;
    HandleTable<AISwatchListRef, SwatchListRecord> swatchLists;
    HandleTable<AICustomColorHandle, CustomColourRecord> customColours;
    HandleTable<AIFileFormatHandle, FileFormatRecord> fileFormats;
    AIDocumentHandle current = nullptr; // the documents table holds them in the order they opened
    std::map<std::filesystem::path, DocumentSpec> files; // what Open can read

    HandleTable<AIArtSet, ArtSetRecord> artSets;
    HandleTable<AIArtboardPropertiesHandle, ArtboardPropertiesRecord> artboardProperties;
    HandleTable<AIArtboardListHandle, ArtboardListRecord> artboardLists;

    // The current document's record, or null.
    DocumentRecord* Current() const { return documents.Find(current); }
    AIDocumentHandle Build(const DocumentSpec& spec);
    // Builds the document a file holds: the one the test registered for the path, else the real
    // PDF file there. The import's error when it cannot be read.
    AIErr OpenFile(const std::filesystem::path& file, AIDocumentHandle& opened);
    // Writes a document opened from a real file back to it, then counts the save; a write that
    // fails is not counted and gives its error.
    AIErr Save(AIDocumentHandle document);
    void Close(AIDocumentHandle document);
    DocumentState Snapshot(AIDocumentHandle document) const;
    // What the document holds now, as a save writes it: the swatches after the two standard
    // ones, and the layers with their art, paint by swatch name.
    DocumentSpec SpecOf(AIDocumentHandle document) const;

    // The document's first layer with the title, depth first from the top; null for none.
    AILayerHandle LayerTitled(DocumentRecord& document, const std::u16string& title) const;
    // A new layer with its empty group in the current document's tree, as the paint order says.
    // Null for a paint order the host does not take or a reference outside the document.
    AILayerHandle InsertLayer(AILayerHandle reference, ai_int16 paintOrder);
    // Places art relative to the reference art as the paint order says; false when it cannot.
    bool PlaceArt(AIArtHandle art, AIArtHandle reference, ai_int16 paintOrder);
    // A copy of the art and all it holds, in no group yet.
    AIArtHandle CopyArt(AIArtHandle art);
    void DisposeArt(AIArtHandle art);
    bool InCurrentDocument(const LayerRecord& layer) const
    {
        return current != nullptr && layer.document == current;
    }
    bool InCurrentDocument(const ArtRecord& object) const
    {
        return current != nullptr && object.document == current;
    }
    AIRealRect BoundsOf(AIArtHandle art) const;
    // Moves the art and all it holds by the offset: bounds and outline.
    void MoveArt(AIArtHandle art, AIRealPoint offset);
    // Every art object under the group, depth first, each before what it holds.
    void Descendants(AIArtHandle group, std::vector<AIArtHandle>& into) const;
    bool UsesColour(AIArtHandle art, const AIColor& colour) const;
    // Visits the art the group holds, topmost first; the visit may take the art it is given out.
    template <typename Visit> void ForEachChild(AIArtHandle group, Visit visit) const
    {
        for (AIArtHandle child = art.Find(group)->top; child != nullptr;) {
            const AIArtHandle next = art.Find(child)->below;
            visit(child);
            child = next;
        }
    }

private:
    void DisposeLayer(AILayerHandle layer);
    // Takes the art out of its group's paint order.
    void Unlink(AIArtHandle art);
    // Puts art that is in no group on top of or at the bottom of the group.
    void LinkInside(AIArtHandle handle, AIArtHandle group, bool onTop);
    // Puts art that is in no group just above or below the reference, in the reference's group.
    void LinkBeside(AIArtHandle handle, AIArtHandle reference, bool above);
    AIArtHandle BuildArt(const ArtSpec& spec, AIDocumentHandle document, AIArtHandle parent,
                         const std::map<std::string, AIColor>& paints);
    void BuildLayer(AIDocumentHandle document, const LayerSpec& spec, AILayerHandle parent,
                    std::vector<AILayerHandle>& siblings, const std::map<std::string, AIColor>& paints);
    LayerState LayerSnapshot(AILayerHandle layer) const;
    ArtState ArtSnapshot(AIArtHandle art) const;
    // The paints of the document's swatches, each with the swatch's name.
    using SwatchPaints = std::vector<std::pair<AIColor, std::string>>;
    LayerSpec LayerSpecOf(AILayerHandle layer, const SwatchPaints& paints) const;
    ArtSpec ArtSpecOf(AIArtHandle art, const SwatchPaints& paints) const;
    AIFileFormatHandle FormatNamed(const std::string& name);
};

} // namespace sim
