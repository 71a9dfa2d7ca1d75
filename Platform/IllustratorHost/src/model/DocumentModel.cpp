/*
 * Builds open documents from plain specs, edits their layer and art trees, and turns them back
 * into specs for saving or into states for a snapshot. Records sit in handle tables and refer to
 * one another by handle. Build makes swatches before layers, because art names its paint by
 * swatch. Art order is a doubly linked list under each group, changed through Unlink, LinkInside
 * and LinkBeside; art must be unlinked before it is linked again. SpecOf mirrors Build, so the
 * order of layers, art and swatches has to agree between the two.
 */
#include "model/DocumentModel.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "IllustratorHost/PdfDocumentFile.h"
#include "text/Utf8.h"

namespace sim {

namespace {

// Text that does not decode becomes an empty string, not an error.
std::u16string Utf16(const std::string& text)
{
    return DecodeUtf8(text).value_or(u"");
}

// The host's default colour for new layers (light blue).
constexpr AIRGBColor kFirstLayerColour{0x4F4F, 0x8080, 0xFFFF};

// Compares components exactly, and custom colours by handle. Kinds without a case, kNoneColor
// among them, match nothing, not even themselves, so unpainted art never counts as using a colour.
bool SameColour(const AIColor& a, const AIColor& b)
{
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
    case kCustomColor:
        return a.c.c.color == b.c.c.color; // tints are not compared
    case kFourColor:
        return a.c.f.cyan == b.c.f.cyan && a.c.f.magenta == b.c.f.magenta && a.c.f.yellow == b.c.f.yellow &&
               a.c.f.black == b.c.f.black;
    case kThreeColor:
        return a.c.rgb.red == b.c.rgb.red && a.c.rgb.green == b.c.rgb.green && a.c.rgb.blue == b.c.rgb.blue;
    case kGrayColor:
        return a.c.gray == b.c.gray;
    default:
        return false;
    }
}

// A swatch's colour as a saved document names it; false for a paint that is no colour.
bool SwatchOf(const AIColor& paint, const CustomColourRecord* custom, SwatchSpec& swatch)
{
    // Relies on the caller's starting values, process false and kind kCustomFourColor: the custom
    // case leaves process alone, and the four-colour case leaves kind alone.
    switch (paint.kind) {
    case kCustomColor:
        // A custom paint needs its record here; custom may be null only for the other kinds.
        swatch.kind = custom->colour.kind;
        if (swatch.kind == kCustomThreeColor) {
            const AIThreeColorStyle& rgb = custom->colour.c.rgb;
            swatch.components = {rgb.red, rgb.green, rgb.blue};
        } else if (swatch.kind == kCustomLabColor) {
            const AILabColorStyle& lab = custom->colour.c.lab;
            swatch.components = {lab.l, lab.a, lab.b};
        } else {
            const AIFourColorStyle& cmyk = custom->colour.c.f;
            swatch.components = {cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.black};
        }
        return true;
    case kFourColor:
        swatch.process = true;
        swatch.components = {paint.c.f.cyan, paint.c.f.magenta, paint.c.f.yellow, paint.c.f.black};
        return true;
    case kThreeColor:
        swatch.process = true;
        swatch.kind = kCustomThreeColor;
        swatch.components = {paint.c.rgb.red, paint.c.rgb.green, paint.c.rgb.blue};
        return true;
    default:
        return false;
    }
}

} // namespace

// Documents of the same format share one handle: a name is added the first time it is asked for
// and found again after that.
AIFileFormatHandle DocumentModel::FormatNamed(const std::string& name)
{
    AIFileFormatHandle found = nullptr;
    fileFormats.ForEach([&](AIFileFormatHandle handle, const FileFormatRecord& format) {
        if (format.name == name) {
            found = handle;
        }
    });
    return found != nullptr ? found : fileFormats.Add({name});
}

// Adds the art before its children, since each child needs the handle of its group to link into.
// Children go to the bottom one after another, so the first in the spec ends up topmost.
AIArtHandle DocumentModel::BuildArt(const ArtSpec& spec, AIDocumentHandle document, AIArtHandle parent,
                                    const std::map<std::string, AIColor>& paints)
{
    ArtRecord record;
    record.name = spec.name;
    record.type = spec.type;
    record.bounds = spec.bounds;
    record.outline = spec.outline;
    record.document = document;
    // An empty name keeps the record's default of no paint. A name without a swatch throws, which
    // ends the whole build.
    const auto paint = [&](const std::string& swatch, AIColor& into) {
        if (swatch.empty()) {
            return;
        }
        const auto found = paints.find(swatch);
        if (found == paints.end()) {
            throw std::invalid_argument("no swatch named " + swatch);
        }
        into = found->second;
    };
    paint(spec.fillSwatch, record.fill);
    paint(spec.strokeSwatch, record.stroke);
    AIArtHandle handle = art.Add(std::move(record));
    if (parent != nullptr) {
        LinkInside(handle, parent, false);
    }
    for (const ArtSpec& child : spec.children) {
        BuildArt(child, document, handle, paints);
    }
    return handle;
}

// Makes the layer's group first, then its art, then its sublayers. The group gets no parent, which
// is how PlaceArt and Unlink recognise a layer's own group.
void DocumentModel::BuildLayer(AIDocumentHandle document, const LayerSpec& spec, AILayerHandle parent,
                               std::vector<AILayerHandle>& siblings,
                               const std::map<std::string, AIColor>& paints)
{
    LayerRecord record;
    record.document = document;
    record.title = Utf16(spec.title);
    record.colour = kFirstLayerColour;
    record.parent = parent;
    ArtRecord group;
    group.name = spec.title;
    group.type = kGroupArt;
    group.document = document;
    record.group = art.Add(std::move(group));
    AILayerHandle layer = layers.Add(std::move(record));
    // siblings may refer into the parent layer's record, and a layer has just been added to the
    // same table, so this counts on records staying in place when the table grows.
    siblings.push_back(layer);
    const AIArtHandle layerGroup = layers.Find(layer)->group;
    for (const ArtSpec& spec_art : spec.art) {
        BuildArt(spec_art, document, layerGroup, paints);
    }
    for (const LayerSpec& sublayer : spec.sublayers) {
        BuildLayer(document, sublayer, layer, layers.Find(layer)->sublayers, paints);
    }
}

// Returns the new document without making it current; that is left to the caller.
AIDocumentHandle DocumentModel::Build(const DocumentSpec& spec)
{
    DocumentRecord record;
    record.format = FormatNamed(spec.fileFormat);
    record.xmp = spec.xmp;
    record.artboards = spec.artboards;
    record.activeArtboard = spec.activeArtboard;
    record.viewWidth = spec.viewWidth;
    record.viewHeight = spec.viewHeight;
    if (!spec.artboards.empty()) {
        const AIRealRect& first = spec.artboards.front();
        // The view starts at the middle of the first artboard: left 0, top 792, right 612, bottom
        // 0 gives (306, 396). Without artboards it stays at the origin.
        record.centre = {(first.left + first.right) / 2, (first.top + first.bottom) / 2};
    }
    record.colourModel = spec.colourModel;
    AIDocumentHandle document = documents.Add(std::move(record));
    DocumentRecord& made = *documents.Find(document);
    made.swatchList = swatchLists.Add({document});

    // The two swatches every document starts with, then the document's own.
    std::map<std::string, AIColor> paints;
    // These two must stay at positions 0 and 1, because SpecOf skips them by index. Neither goes
    // into paints, so art can name them only if the spec has a swatch of that name.
    made.swatches.push_back(swatches.Add({u"[None]", AIColor{kNoneColor, {}}}));
    AICustomColor registration{kCustomFourColor, {}, 0};
    // Registration prints on every plate, hence the full value in all four components.
    registration.c.f = {1, 1, 1, 1};
    AICustomColorHandle registrationColour = customColours.Add({registration});
    made.customColours.push_back(registrationColour);
    AIColor registrationPaint{kCustomColor, {}};
    registrationPaint.c.c = {registrationColour, 1};
    made.swatches.push_back(swatches.Add({u"[Registration]", registrationPaint}));
    for (const SwatchSpec& swatch : spec.swatches) {
        // Components the spec leaves out count as zero, so a four-colour swatch given only {0.5}
        // becomes 0.5, 0, 0, 0.
        const auto component = [&](std::size_t i) {
            return i < swatch.components.size() ? swatch.components[i] : 0;
        };
        AIColor paint{kNoneColor, {}};
        if (swatch.process) {
            if (swatch.kind == kCustomThreeColor) {
                paint.kind = kThreeColor;
                paint.c.rgb = {component(0), component(1), component(2)};
            } else {
                paint.kind = kFourColor;
                paint.c.f = {component(0), component(1), component(2), component(3)};
            }
        } else {
            // A swatch that is not a process colour gets a custom colour of its own, and the
            // swatch paints with that colour at full tint. The handle is also listed in the
            // document so that Close can remove it.
            AICustomColor spot{swatch.kind, {}, 0};
            if (swatch.kind == kCustomThreeColor) {
                spot.c.rgb = {component(0), component(1), component(2)};
            } else if (swatch.kind == kCustomLabColor) {
                spot.c.lab = {component(0), component(1), component(2)};
            } else {
                spot.c.f = {component(0), component(1), component(2), component(3)};
            }
            AICustomColorHandle colour = customColours.Add({spot});
            made.customColours.push_back(colour);
            paint.kind = kCustomColor;
            paint.c.c = {colour, 1};
        }
        // If two swatches share a name, both appear in the list but art is painted with the later
        // one.
        paints[swatch.name] = paint;
        made.swatches.push_back(swatches.Add({Utf16(swatch.name), paint}));
    }

    for (const LayerSpec& layer : spec.layers) {
        BuildLayer(document, layer, nullptr, made.layers, paints);
    }
    // Layers are kept topmost first, so the front one is the top layer.
    made.currentLayer = made.layers.empty() ? nullptr : made.layers.front();
    return document;
}

// On a read error nothing is built and opened keeps its value.
AIErr DocumentModel::OpenFile(const std::filesystem::path& file, AIDocumentHandle& opened)
{
    // The lookup uses the path just as the caller gave it; it is made absolute only for the record
    // below.
    const auto registered = files.find(file);
    DocumentSpec read;
    if (registered == files.end()) {
        if (const AIErr error = ReadPdfDocumentFile(file, read); error != kNoErr) {
            return error;
        }
    }
    opened = Build(registered != files.end() ? registered->second : read);
    DocumentRecord& record = *documents.Find(opened);
    std::error_code ignored;
    // Kept absolute so that a later change of the working directory does not send Save elsewhere.
    record.file = std::filesystem::absolute(file, ignored);
    record.writesBack = registered == files.end();
    return kNoErr;
}

// The handle must name an open document, as the record is used unchecked. A document that stands
// for a registered file writes nothing and only counts the save.
AIErr DocumentModel::Save(AIDocumentHandle document)
{
    DocumentRecord& record = *documents.Peek(document);
    if (record.writesBack) {
        if (const AIErr error = WritePdfDocumentFile(record.file, SpecOf(document)); error != kNoErr) {
            return error;
        }
    }
    ++record.saves;
    return kNoErr;
}

// Joins the two neighbours to each other, or moves the group's top or bottom when there is no
// neighbour on that side. Taking B out of A, B, C makes A.below C and C.above A. What the art
// itself holds stays attached, and art without a parent is left as it is.
void DocumentModel::Unlink(AIArtHandle handle)
{
    ArtRecord& record = *art.Find(handle);
    if (record.parent == nullptr) {
        return;
    }
    ArtRecord& group = *art.Find(record.parent);
    (record.above == nullptr ? group.top : art.Find(record.above)->below) = record.below;
    (record.below == nullptr ? group.bottom : art.Find(record.below)->above) = record.above;
    record.parent = record.above = record.below = nullptr;
}

// Sets only the link towards the old end of the list; the other one has to be null already, as it
// is for new art and after Unlink.
void DocumentModel::LinkInside(AIArtHandle handle, AIArtHandle group, bool onTop)
{
    ArtRecord& record = *art.Find(handle);
    ArtRecord& holder = *art.Find(group);
    record.parent = group;
    // In an empty group the conditional sets the opposite end, so the single child becomes both
    // top and bottom.
    if (onTop) {
        record.below = holder.top;
        (holder.top == nullptr ? holder.bottom : art.Find(holder.top)->above) = handle;
        holder.top = handle;
    } else {
        record.above = holder.bottom;
        (holder.bottom == nullptr ? holder.top : art.Find(holder.bottom)->below) = handle;
        holder.bottom = handle;
    }
}

// The reference must have a parent and must not be the art being placed; PlaceArt checks both.
void DocumentModel::LinkBeside(AIArtHandle handle, AIArtHandle reference, bool above)
{
    ArtRecord& record = *art.Find(handle);
    ArtRecord& neighbour = *art.Find(reference);
    ArtRecord& holder = *art.Find(neighbour.parent);
    record.parent = neighbour.parent;
    if (above) {
        // The neighbour's old link is read before it is overwritten. Putting X above B in A, B
        // sets X.below to B, X.above to A, A.below to X and last B.above to X.
        record.below = reference;
        record.above = neighbour.above;
        (neighbour.above == nullptr ? holder.top : art.Find(neighbour.above)->below) = handle;
        neighbour.above = handle;
    } else {
        record.above = reference;
        record.below = neighbour.below;
        (neighbour.below == nullptr ? holder.bottom : art.Find(neighbour.below)->above) = handle;
        neighbour.below = handle;
    }
}

// Removes the art and everything under it. Art that is already gone is ignored.
void DocumentModel::DisposeArt(AIArtHandle handle)
{
    if (art.Find(handle) == nullptr) {
        return;
    }
    // Must come before the removal, or the neighbours and the group would keep a handle to art
    // that no longer exists.
    Unlink(handle);
    // Each child unlinks itself through this record, so the group leaves the table only after its
    // children. ForEachChild reads the next child before the visit, which lets the visited one go.
    ForEachChild(handle, [this](AIArtHandle child) { DisposeArt(child); });
    art.Remove(handle);
}

// Does not take the handle out of the parent's sublayers, the document's layers or the title
// index, so it suits taking down a whole tree, as Close does, and not deleting a single layer.
void DocumentModel::DisposeLayer(AILayerHandle handle)
{
    LayerRecord* record = layers.Find(handle);
    if (record == nullptr) {
        return;
    }
    for (AILayerHandle sublayer : std::vector<AILayerHandle>(record->sublayers)) {
        DisposeLayer(sublayer);
    }
    DisposeArt(record->group);
    layers.Remove(handle);
}

// The document's record goes last because its lists say what else to remove.
void DocumentModel::Close(AIDocumentHandle handle)
{
    DocumentRecord* record = documents.Find(handle);
    if (record == nullptr) {
        return;
    }
    for (AILayerHandle layer : record->layers) {
        DisposeLayer(layer);
    }
    for (AISwatchRef swatch : record->swatches) {
        swatches.Remove(swatch);
    }
    for (AICustomColorHandle colour : record->customColours) {
        customColours.Remove(colour);
    }
    swatchLists.Remove(record->swatchList);
    documents.Remove(handle);
    // Closing a document in the background leaves the current one alone; closing the current one
    // passes the role to the most recently opened of the rest.
    if (current == handle) {
        current = documents.Last();
    }
}

AILayerHandle DocumentModel::LayerTitled(DocumentRecord& document, const std::u16string& title) const
{
    if (!document.layersByTitle) {
        document.layersByTitle.emplace();
        // A stack takes the place of recursion, filled in reverse so that the topmost layer comes
        // off first. For A holding A1, and B below A, it starts as B, A and visits A, A1, B.
        std::vector<AILayerHandle> pending(document.layers.rbegin(), document.layers.rend());
        while (!pending.empty()) {
            const AILayerHandle next = pending.back();
            pending.pop_back();
            const LayerRecord& record = *layers.Find(next);
            // The first of a title stays.
            document.layersByTitle->emplace(record.title, next);
            pending.insert(pending.end(), record.sublayers.rbegin(), record.sublayers.rend());
        }
    }
    const auto found = document.layersByTitle->find(title);
    return found == document.layersByTitle->end() ? nullptr : found->second;
}

// Needs a current document, as its record is used unchecked. The new layer does not become the
// current one.
AILayerHandle DocumentModel::InsertLayer(AILayerHandle reference, ai_int16 paintOrder)
{
    DocumentRecord& document = *Current();
    // Dropped up front, because the new title may have to come before one already indexed. When
    // the insertion is then refused, the index is simply rebuilt at the next lookup.
    document.layersByTitle.reset();
    LayerRecord* referenceRecord = layers.Find(reference);
    // The two placements relative to the whole document ignore the reference, which may then be
    // null.
    if (paintOrder != kPlaceAboveAll && paintOrder != kPlaceBelowAll &&
        (referenceRecord == nullptr || !InCurrentDocument(*referenceRecord))) {
        return nullptr;
    }
    std::vector<AILayerHandle>* siblings = &document.layers;
    std::size_t at = 0;
    AILayerHandle parent = nullptr;
    switch (paintOrder) {
    case kPlaceAboveAll:
        break;
    case kPlaceBelowAll:
        at = document.layers.size();
        break;
    case kPlaceInsideOnTop:
        siblings = &referenceRecord->sublayers;
        parent = reference;
        break;
    case kPlaceInsideOnBottom:
        siblings = &referenceRecord->sublayers;
        parent = reference;
        at = siblings->size();
        break;
    case kPlaceAbove:
    case kPlaceBelow: {
        parent = referenceRecord->parent;
        siblings = parent == nullptr ? &document.layers : &layers.Find(parent)->sublayers;
        // Lists run topmost first, so taking the reference's own index places the new layer above
        // it. In A, B, C with reference B, above inserts at 1 and below at 2.
        at = static_cast<std::size_t>(std::find(siblings->begin(), siblings->end(), reference) -
                                      siblings->begin());
        at += paintOrder == kPlaceBelow ? 1 : 0;
        break;
    }
    default:
        return nullptr;
    }
    LayerRecord record;
    record.document = current;
    // The number is the count of top-level layers plus a counter that goes up with each insertion,
    // so the first layer inserted into a document with two is Layer 3.
    record.title = Utf16("Layer " + std::to_string(document.layers.size() + ++document.newLayers));
    record.colour = kFirstLayerColour;
    record.parent = parent;
    ArtRecord group;
    group.type = kGroupArt;
    group.document = current;
    record.group = art.Add(std::move(group));
    AILayerHandle layer = layers.Add(std::move(record));
    // siblings was taken before the new layer was added, so here too records must stay in place
    // when the table grows.
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(at), layer);
    return layer;
}

// Every check comes before Unlink, so a refused placement leaves the art where it was.
bool DocumentModel::PlaceArt(AIArtHandle handle, AIArtHandle reference, ai_int16 paintOrder)
{
    const ArtRecord* target = art.Find(reference);
    if (art.Find(handle) == nullptr || target == nullptr) {
        return false;
    }
    switch (paintOrder) {
    case kPlaceInsideOnTop:
    case kPlaceInsideOnBottom:
        if (target->type != kGroupArt) {
            return false;
        }
        Unlink(handle);
        LinkInside(handle, reference, paintOrder == kPlaceInsideOnTop);
        return true;
    case kPlaceAbove:
    case kPlaceBelow:
        if (target->parent == nullptr) {
            return false; // a layer's own group has no neighbours
        }
        // Art placed beside itself is already there; unlinking it would clear the parent that
        // LinkBeside reads from the reference.
        if (handle != reference) {
            Unlink(handle);
            LinkBeside(handle, reference, paintOrder == kPlaceAbove);
        }
        return true;
    default:
        return false;
    }
}

AIArtHandle DocumentModel::CopyArt(AIArtHandle handle)
{
    ArtRecord copy = *art.Find(handle);
    // The copied links still point at the original's neighbours and children, so they are cleared
    // before the copy enters the table.
    copy.parent = copy.above = copy.below = copy.top = copy.bottom = nullptr;
    const AIArtHandle made = art.Add(std::move(copy));
    // Children are visited topmost first and each copy goes to the bottom, which keeps their
    // order.
    ForEachChild(handle, [&](AIArtHandle child) { LinkInside(CopyArt(child), made, false); });
    return made;
}

// A group that holds art gets the union of its children, worked out anew on each call; an empty
// group and other art give their stored bounds.
AIRealRect DocumentModel::BoundsOf(AIArtHandle handle) const
{
    const ArtRecord& record = *art.Find(handle);
    if (record.type != kGroupArt || record.top == nullptr) {
        return record.bounds;
    }
    // Starts from a real child, because an empty rectangle would pull the origin into the union.
    AIRealRect united = BoundsOf(record.top);
    ForEachChild(handle, [&](AIArtHandle child) {
        const AIRealRect more = BoundsOf(child);
        // Vertical values grow upwards, so top takes the maximum and bottom the minimum. Left,
        // top, right, bottom of 0, 10, 10, 0 and 5, 20, 30, 5 unite to 0, 20, 30, 0.
        united = {std::min(united.left, more.left), std::max(united.top, more.top),
                  std::max(united.right, more.right), std::min(united.bottom, more.bottom)};
    });
    return united;
}

void DocumentModel::MoveArt(AIArtHandle handle, AIRealPoint offset)
{
    ArtRecord& record = *art.Find(handle);
    record.bounds = {record.bounds.left + offset.h, record.bounds.top + offset.v,
                     record.bounds.right + offset.h, record.bounds.bottom + offset.v};
    for (PathSegment& segment : record.outline) {
        // Control points move along with the end point, otherwise the curve would change shape.
        for (AIRealPoint* point : {&segment.to, &segment.control1, &segment.control2}) {
            point->h += offset.h;
            point->v += offset.v;
        }
    }
    ForEachChild(handle, [&](AIArtHandle child) { MoveArt(child, offset); });
}

// Appends to what the vector already holds and leaves out the group itself.
void DocumentModel::Descendants(AIArtHandle group, std::vector<AIArtHandle>& into) const
{
    ForEachChild(group, [&](AIArtHandle child) {
        into.push_back(child);
        Descendants(child, into);
    });
}

bool DocumentModel::UsesColour(AIArtHandle handle, const AIColor& colour) const
{
    const ArtRecord& record = *art.Find(handle);
    if (SameColour(record.fill, colour) || SameColour(record.stroke, colour)) {
        return true;
    }
    // A plain loop, because ForEachChild cannot stop at the first match.
    for (AIArtHandle child = record.top; child != nullptr; child = art.Find(child)->below) {
        if (UsesColour(child, colour)) {
            return true;
        }
    }
    return false;
}

ArtState DocumentModel::ArtSnapshot(AIArtHandle handle) const
{
    const ArtRecord& record = *art.Find(handle);
    // Gives the bounds as stored, also for a group, where BoundsOf would unite the children.
    ArtState state{record.name, record.type, record.userAttributes, record.bounds, {}};
    ForEachChild(handle, [&](AIArtHandle child) { state.children.push_back(ArtSnapshot(child)); });
    return state;
}

LayerState DocumentModel::LayerSnapshot(AILayerHandle handle) const
{
    const LayerRecord& record = *layers.Find(handle);
    LayerState state{EncodeUtf8(record.title), record.colour, record.editable, record.isTemplate, {}, {}};
    // The layer's own group is not reported; its children appear directly as the layer's art.
    ForEachChild(record.group, [&](AIArtHandle child) { state.art.push_back(ArtSnapshot(child)); });
    for (AILayerHandle sublayer : record.sublayers) {
        state.sublayers.push_back(LayerSnapshot(sublayer));
    }
    return state;
}

// Throws for a handle that names no open document, so a caller cannot mistake it for an empty one.
DocumentState DocumentModel::Snapshot(AIDocumentHandle handle) const
{
    const DocumentRecord* record = documents.Peek(handle);
    if (record == nullptr) {
        throw std::invalid_argument("no such open document");
    }
    DocumentState state;
    for (AILayerHandle layer : record->layers) {
        state.layers.push_back(LayerSnapshot(layer));
    }
    if (const LayerRecord* currentLayer = layers.Find(record->currentLayer); currentLayer != nullptr) {
        state.currentLayer = EncodeUtf8(currentLayer->title);
    }
    state.artboards = record->artboards;
    state.activeArtboard = record->activeArtboard;
    state.colourModel = record->colourModel;
    state.zoom = record->zoom;
    state.centre = record->centre;
    state.saves = record->saves;
    return state;
}

ArtSpec DocumentModel::ArtSpecOf(AIArtHandle handle, const SwatchPaints& paints) const
{
    const ArtRecord& record = *art.Find(handle);
    const auto nameOf = [&](const AIColor& paint) {
        // The first swatch with an equal colour gives the name, even if a later one has the same
        // colour. Paint that matches none gets an empty name, which BuildArt reads as no paint.
        const auto found = std::find_if(paints.begin(), paints.end(),
                                        [&](const auto& swatch) { return SameColour(swatch.first, paint); });
        return found != paints.end() ? found->second : std::string();
    };
    ArtSpec spec{record.name,   record.type, nameOf(record.fill), nameOf(record.stroke),
                 record.bounds, {},          record.outline};
    ForEachChild(handle, [&](AIArtHandle child) { spec.children.push_back(ArtSpecOf(child, paints)); });
    return spec;
}

// Art and sublayers are written topmost first, the order in which BuildLayer appends them.
LayerSpec DocumentModel::LayerSpecOf(AILayerHandle handle, const SwatchPaints& paints) const
{
    const LayerRecord& record = *layers.Find(handle);
    LayerSpec spec{EncodeUtf8(record.title), {}, {}};
    ForEachChild(record.group, [&](AIArtHandle child) { spec.art.push_back(ArtSpecOf(child, paints)); });
    for (AILayerHandle sublayer : record.sublayers) {
        spec.sublayers.push_back(LayerSpecOf(sublayer, paints));
    }
    return spec;
}

DocumentSpec DocumentModel::SpecOf(AIDocumentHandle handle) const
{
    const DocumentRecord& record = *documents.Peek(handle);
    DocumentSpec spec;
    spec.fileFormat = fileFormats.Peek(record.format)->name;
    spec.xmp = record.xmp;
    SwatchPaints paints;
    // Past [None] and [Registration], which every document has.
    for (std::size_t i = 2; i < record.swatches.size(); ++i) {
        const SwatchRecord& swatch = *swatches.Peek(record.swatches[i]);
        SwatchSpec saved{EncodeUtf8(swatch.name), kCustomFourColor, {}, false};
        // Only a custom paint carries a custom colour handle, so the lookup is left out for other
        // kinds.
        const CustomColourRecord* custom =
            swatch.colour.kind == kCustomColor ? customColours.Peek(swatch.colour.c.c.color) : nullptr;
        if (SwatchOf(swatch.colour, custom, saved)) {
            // A swatch enters both lists or neither, so each name ArtSpecOf gives to art is one
            // that Build will find. The name is copied here before saved is moved from.
            paints.emplace_back(swatch.colour, saved.name);
            spec.swatches.push_back(std::move(saved));
        }
    }
    // Drops any layers a new spec starts with, so that only the document's own are written.
    spec.layers.clear();
    for (AILayerHandle layer : record.layers) {
        spec.layers.push_back(LayerSpecOf(layer, paints));
    }
    spec.artboards = record.artboards;
    spec.activeArtboard = record.activeArtboard;
    spec.viewWidth = record.viewWidth;
    spec.viewHeight = record.viewHeight;
    spec.colourModel = record.colourModel;
    return spec;
}

} // namespace sim
