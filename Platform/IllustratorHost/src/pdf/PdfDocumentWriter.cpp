// The host's save of a document as a PDF file, written with qpdf.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "IllustratorHost/PdfDocumentFile.h"
#include "PdfFiles/NewPdfFile.h"
#include "pdf/PdfNumber.h"
#include "pdf/SpotColour.h"

namespace sim {

namespace {

// The page's content: the art of every layer, bottom first, as paths painted in the swatches'
// colours. A layer's own art lies below its sub-layers.
class ContentWriter {
public:
    // Prepares the colour operators of every swatch in advance, so that Path only has to look them
    // up by name. Spot swatches also get a colour space resource, which the page must carry for
    // the content to work.
    ContentWriter(QPDF& pdf, const std::vector<SwatchSpec>& swatches)
        : colourSpaces_(QPDFObjectHandle::newDictionary())
    {
        for (const SwatchSpec& swatch : swatches) {
            if (swatch.process) {
                // As the host's documents take them: RGB or else CMYK, missing components 0.
                const bool rgb = swatch.kind == kCustomThreeColor;
                std::vector<AIReal> components = swatch.components;
                // Cuts surplus components as well, since the operator takes exactly this many: an
                // RGB swatch with 1 and 0.5 is written with 1, 0.5 and 0.
                components.resize(rgb ? 3 : 4, 0);
                std::string colour;
                for (AIReal component : components) {
                    colour += PdfNumber(component) + " ";
                }
                paints_[swatch.name] = {colour + (rgb ? "rg" : "k"), colour + (rgb ? "RG" : "K")};
            } else {
                const std::string resource = "/CS" + std::to_string(paints_.size());
                colourSpaces_.replaceKey(resource, SeparationOf(pdf, swatch));
                // Lower case operators set the fill, upper case ones the stroke; the 1 is the full
                // tint.
                paints_[swatch.name] = {resource + " cs 1 scn", resource + " CS 1 SCN"};
            }
        }
    }

    void Layers(const std::vector<LayerSpec>& layers)
    {
        // Layers and art are listed topmost first, but in PDF what is painted later covers what
        // came before, so the lists are walked backwards.
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            ArtList(layer->art);
            Layers(layer->sublayers);
        }
    }

    const std::string& Content() const { return content_; }
    QPDFObjectHandle ColourSpaces() const { return colourSpaces_; }

private:
    struct Paint {
        std::string fill, stroke; // the operators that set the colour
    };

    void ArtList(const std::vector<ArtSpec>& art)
    {
        for (auto object = art.rbegin(); object != art.rend(); ++object) {
            Art(*object);
        }
    }

    void Art(const ArtSpec& art)
    {
        switch (art.type) {
        case kPathArt:
            Path(art, {&art});
            break;
        case kCompoundPathArt:
            CompoundPath(art);
            break;
        case kGroupArt:
            // A group adds no paint of its own; its children are written in place, nested groups
            // by recursion.
            ArtList(art.children);
            break;
        default:
            break; // text, placed and raster art have no paths to write
        }
    }

    // The member paths, right inside the compound path or in groups below it, painted as they are
    // or, where they carry no paint, as the compound path is. Members painted alike make one path,
    // so the holes they cut stay holes; a member painted otherwise is a path of its own. Without
    // members the compound path is drawn as a path itself.
    void CompoundPath(const ArtSpec& compound)
    {
        // Points into the document's own art, which must stay unchanged while the content is
        // written.
        std::vector<const ArtSpec*> members;
        MemberPaths(compound.children, members);
        if (members.empty()) {
            Path(compound, {&compound});
            return;
        }
        // Each entry pairs the art that supplies the paint with the members drawn in it. A vector
        // keeps the entries in the order their paints first occur, bottom first.
        std::vector<std::pair<const ArtSpec*, std::vector<const ArtSpec*>>> byPaint;
        for (const ArtSpec* member : members) {
            // The compound path's paint stands in only when a member has neither fill nor stroke;
            // a member with just a fill gets no stroke from it.
            const ArtSpec* painted =
                member->fillSwatch.empty() && member->strokeSwatch.empty() ? &compound : member;
            // Members can be joined across others: with a blue compound path and members that are
            // unpainted, red and unpainted from the bottom up, the two unpainted ones make one
            // blue path and the red one is painted after it.
            const auto alike = std::find_if(byPaint.begin(), byPaint.end(), [&](const auto& paths) {
                return paths.first->fillSwatch == painted->fillSwatch &&
                       paths.first->strokeSwatch == painted->strokeSwatch;
            });
            if (alike == byPaint.end()) {
                byPaint.push_back({painted, {member}});
            } else {
                alike->second.push_back(member);
            }
        }
        for (const auto& [painted, paths] : byPaint) {
            Path(*painted, paths);
        }
    }

    // Bottom first, as they are painted.
    static void MemberPaths(const std::vector<ArtSpec>& art, std::vector<const ArtSpec*>& into)
    {
        for (auto object = art.rbegin(); object != art.rend(); ++object) {
            if (object->type == kPathArt) {
                into.push_back(&*object);
            } else if (object->type == kGroupArt) {
                MemberPaths(object->children, into);
            }
        }
    }

    // Writes one path object: colours first, then all subpaths, then a single paint operator. PDF
    // allows no colour operators between the start of a path and its painting, so this order must
    // stay.
    void Path(const ArtSpec& painted, const std::vector<const ArtSpec*>& subpaths)
    {
        const bool fill = !painted.fillSwatch.empty();
        const bool stroke = !painted.strokeSwatch.empty();
        if (!fill && !stroke) {
            return; // it would show nothing
        }
        if (fill) {
            content_ += PaintOf(painted.fillSwatch).fill + "\n";
        }
        if (stroke) {
            content_ += PaintOf(painted.strokeSwatch).stroke + "\n";
        }
        for (const ArtSpec* subpath : subpaths) {
            // Art without an outline is drawn as its bounds.
            if (subpath->outline.empty()) {
                Rectangle(subpath->bounds);
            } else {
                Outline(subpath->outline);
            }
        }
        // One operator paints all the subpaths together, which is what lets one cut a hole in
        // another. B and f fill by the nonzero winding rule, so the direction of the subpaths
        // counts.
        content_ += fill && stroke ? "B\n" : fill ? "f\n" : "S\n";
    }

    // Throws on an unknown name, which stops the save instead of leaving the art out. The
    // reference stays valid because the map is filled only in the constructor.
    const Paint& PaintOf(const std::string& swatch) const
    {
        const auto found = paints_.find(swatch);
        if (found == paints_.end()) {
            throw std::invalid_argument("no swatch named " + swatch);
        }
        return found->second;
    }

    // Ends in a space, so that another point or the operator can follow directly.
    void Point(AIRealPoint p) { content_ += PdfNumber(p.h) + " " + PdfNumber(p.v) + " "; }

    void Outline(const std::vector<PathSegment>& outline)
    {
        for (const PathSegment& segment : outline) {
            switch (segment.kind) {
            case PathSegment::Kind::MoveTo:
                Point(segment.to);
                content_ += "m\n";
                break;
            case PathSegment::Kind::LineTo:
                Point(segment.to);
                content_ += "l\n";
                break;
            case PathSegment::Kind::CurveTo:
                Point(segment.control1);
                Point(segment.control2);
                Point(segment.to);
                content_ += "c\n";
                break;
            case PathSegment::Kind::Close:
                content_ += "h\n";
                break;
            }
        }
    }

    // Corner by corner, so the bounds read back exactly as they are.
    void Rectangle(const AIRealRect& r)
    {
        using Kind = PathSegment::Kind;
        // Starts at the bottom left and goes by way of the bottom right, the corner order in which
        // the import takes a "re" apart when width and height are positive.
        Outline({{Kind::MoveTo, {r.left, r.bottom}, {}, {}},
                 {Kind::LineTo, {r.right, r.bottom}, {}, {}},
                 {Kind::LineTo, {r.right, r.top}, {}, {}},
                 {Kind::LineTo, {r.left, r.top}, {}, {}},
                 {Kind::Close, {}, {}, {}}});
    }

    QPDFObjectHandle colourSpaces_;
    std::map<std::string, Paint> paints_;
    std::string content_;
};

// The page is made from the active artboard alone. The result refers into the document, and the
// sign is tested before the index is cast to an unsigned type.
const AIRealRect& PageBoxOf(const DocumentSpec& document)
{
    if (document.activeArtboard < 0 ||
        static_cast<std::size_t>(document.activeArtboard) >= document.artboards.size()) {
        throw std::invalid_argument("no active artboard to make the page of");
    }
    return document.artboards[static_cast<std::size_t>(document.activeArtboard)];
}

// Throws when there is no active artboard or the art names an unknown swatch. The content is
// written before the page is added, so such an error leaves no page in the PDF.
void Build(QPDF& pdf, const DocumentSpec& document)
{
    const AIRealRect& box = PageBoxOf(document);
    ContentWriter content(pdf, document.swatches);
    content.Layers(document.layers);

    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/ColorSpace", content.ColourSpaces());
    // A PDF box is given as lower left then upper right corner, hence left, bottom, right, top and
    // not the order of AIRealRect.
    QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [" + PdfNumber(box.left) + " " + PdfNumber(box.bottom) + " " +
        PdfNumber(box.right) + " " + PdfNumber(box.top) + "] >>"));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content.Content()));
    // The false adds the page at the end and not at the front.
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);

    // Without XMP the key is left out altogether, which the import reads back as no metadata and
    // not as an empty packet.
    if (document.xmp) {
        QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&pdf, *document.xmp);
        metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        pdf.getRoot().replaceKey("/Metadata", metadata);
    }
}

} // namespace

// A false result from WriteNewPdf becomes one general error code, whatever the cause.
AIErr WritePdfDocumentFile(const std::filesystem::path& file, const DocumentSpec& document)
{
    return pdffiles::WriteNewPdf(file, [&](QPDF& pdf) { Build(pdf, document); }) ? kNoErr : kCantHappenErr;
}

} // namespace sim
