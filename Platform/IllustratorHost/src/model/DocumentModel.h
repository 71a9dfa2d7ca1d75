// The host's documents: layers in a tree, each with the group that holds its art, art of the
// host's kinds with their paint and bounds, the swatch list over custom colours, artboards, the
// view and the colour model; and the host objects that document work hands out (art sets,
// artboard lists and property records), which the plug-in gives back.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AITypes.h"
#include "HandleTable.h"
#include "IllustratorHost/Host.h"

namespace sim {

struct ArtRecord {
    std::string name;
    ai_int16 type = kUnknownArt;
    AIColor fill{kNoneColor, {}};
    AIColor stroke{kNoneColor, {}};
    AIRealRect bounds{};
    ai_int32 userAttributes = 0;
    AIArtHandle parent = nullptr;      // the group that holds it; null for a layer's own group
    std::vector<AIArtHandle> children; // topmost first
};

struct LayerRecord {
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
};

struct SwatchListRecord {
    AIDocumentHandle document = nullptr;
};

struct ArtSetRecord {
    std::vector<AIArtHandle> art;
    // Where the last walk step stood, so walking a set from object to object stays linear.
    std::size_t cursor = 0;

    // The position of the object, looked up from the cursor on; art.size() when absent.
    std::size_t Find(AIArtHandle object)
    {
        for (std::size_t i = cursor; i < art.size(); ++i) {
            if (art[i] == object) {
                return cursor = i;
            }
        }
        for (std::size_t i = 0; i < cursor && i < art.size(); ++i) {
            if (art[i] == object) {
                return cursor = i;
            }
        }
        return art.size();
    }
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
    std::vector<AIDocumentHandle> order; // open documents, in the order they were opened
    AIDocumentHandle current = nullptr;
    std::map<std::filesystem::path, DocumentSpec> files; // what Open can read

    HandleTable<AIArtSet, ArtSetRecord> artSets;
    HandleTable<AIArtboardPropertiesHandle, ArtboardPropertiesRecord> artboardProperties;
    HandleTable<AIArtboardListHandle, ArtboardListRecord> artboardLists;

    // The current document's record, or null.
    DocumentRecord* Current() const { return documents.Find(current); }
    AIDocumentHandle Build(const DocumentSpec& spec);
    void Close(AIDocumentHandle document);
    DocumentState Snapshot(AIDocumentHandle document) const;

    // A new layer with its empty group, in the document's tree as the paint order says. Null for
    // a paint order the host does not take or a reference outside the document.
    AILayerHandle InsertLayer(DocumentRecord& document, AILayerHandle reference, ai_int16 paintOrder);
    // Places art relative to the reference art as the paint order says; false when it cannot.
    bool PlaceArt(AIArtHandle art, AIArtHandle reference, ai_int16 paintOrder);
    AIArtHandle CopyArt(AIArtHandle art);
    void DisposeArt(AIArtHandle art);
    // The layer whose group holds the art, directly or further down.
    AILayerHandle LayerOf(AIArtHandle art) const;
    bool InCurrentDocument(AILayerHandle layer) const;
    AIRealRect BoundsOf(AIArtHandle art) const;
    // Every art object under the group, depth first, each before its children.
    void Descendants(AIArtHandle group, std::vector<AIArtHandle>& into) const;
    bool UsesColour(AIArtHandle art, const AIColor& colour) const;

private:
    void DisposeLayer(AILayerHandle layer);
    AIArtHandle BuildArt(const ArtSpec& spec, AIArtHandle parent,
                         const std::map<std::string, AIColor>& paints);
    void BuildLayer(DocumentRecord& document, const LayerSpec& spec, AILayerHandle parent,
                    std::vector<AILayerHandle>& siblings, const std::map<std::string, AIColor>& paints);
    LayerState LayerSnapshot(AILayerHandle layer) const;
    ArtState ArtSnapshot(AIArtHandle art) const;
    AIFileFormatHandle FormatNamed(const std::string& name);
};

} // namespace sim
