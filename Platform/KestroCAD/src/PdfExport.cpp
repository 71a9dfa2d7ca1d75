/*
 * Exports one layer as a single-page PDF, each line kind stroked in its own spot colour, with an
 * XMP packet describing the design. WritePdf passes Build to WriteNewPdf, which supplies the QPDF
 * to fill. Build first measures the layer, then writes the drawing operators, the page and the
 * metadata. The same mirror factor is applied when measuring and when drawing, so the page box and
 * the lines agree.
 */
#include "PdfExport.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "KestroCAD/XmpPacket.h"
#include "PdfFiles/NewPdfFile.h"

namespace kestrocad::detail {

namespace {

constexpr double kMargin = 18; // around the design on the page, in pt

// Ink amounts from 0 to 1.
struct Cmyk {
    double c, m, y, k;
};

// The colour a line kind is shown in where its spot colour is not available.
Cmyk AlternateOf(const std::string& lineKind)
{
    static const std::map<std::string, Cmyk> kColours = {
        {"Cut", {0, 1, 1, 0}}, {"Crease", {1, 1, 0, 0}}, {"Bleed", {1, 0, 1, 0}}, {"Perf", {0, 0, 1, 0}}};
    auto found = kColours.find(lineKind);
    // Line kinds not listed above are shown in black.
    return found != kColours.end() ? found->second : Cmyk{0, 0, 0, 1};
}

// Plain decimal, no exponent and no grouping, as the CAD writes lengths.
std::string Decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string number = text;
    // Trailing zeros go first, then a bare point: 12.5000 becomes 12.5, and 100.0000 becomes
    // "100." and then 100. The point stops the trimming, so zeros of the whole part survive.
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') {
        number.pop_back();
    }
    // A tiny negative value such as -0.00001 is rounded to -0.0000 and trimmed to "-0".
    return number == "-0" ? "0" : number;
}

// The names joined by ";", a ";" inside a name doubled.
std::string PaletteList(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty()) {
            list += ';';
        }
        // The names "a;b" and "c" give "a;;b;c", so a reader can tell a doubled mark from a
        // separator.
        for (char c : name) {
            list += c;
            if (c == ';') {
                list += ';';
            }
        }
    }
    return list;
}

const char* FaceName(std::int32_t face)
{
    // Any face other than 0 counts as foDie, the same split that Build uses for mirroring.
    return face == 0 ? "foPrint" : "foDie";
}

// Starts inside out, with left above right, so the first point added sets all four edges. That
// state is also what Empty detects; a single point is no longer empty.
struct Bounds {
    double left = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::max();
    // lowest() is the most negative double; min() would be the smallest positive one and would
    // spoil bounds lying wholly below zero.
    double right = std::numeric_limits<double>::lowest();
    double top = std::numeric_limits<double>::lowest();
    bool Empty() const { return left > right; }
    void Add(double x, double y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

// Expects bounds that hold at least a point, which Build ensures. The corners are in mirrored
// drawing coordinates, without the page margin: a design from (0, 0) to (100, 50) gives a width of
// "100 pt" and a top right of "(100 pt, 50 pt)".
std::string Packet(const Layer& layer, const Drawing& drawing, const Bounds& design)
{
    const std::map<std::string, std::string> properties = {
        {"Subject", drawing.project},
        {"LayerName1", layer.name.value_or("")},
        {"LayerGuid1", layer.identifier.value_or("")},
        {"LayerRevision1", layer.revision},
        {"VisibleFace1", FaceName(drawing.viewFace)},
        {"ActualFace1", FaceName(drawing.actualFace)},
        {"DesignWidth1", Decimal(design.right - design.left) + " pt"},
        {"DesignHeight1", Decimal(design.top - design.bottom) + " pt"},
        {"BottomLeft1", "(" + Decimal(design.left) + " pt, " + Decimal(design.bottom) + " pt)"},
        {"TopRight1", "(" + Decimal(design.right) + " pt, " + Decimal(design.top) + " pt)"},
        {"CutPaletteList1", PaletteList(drawing.cutPalettes)},
        {"MaxPageNumber", "1"},
    };
    return XmpPacket(std::string(kMaker), properties);
}

void Build(QPDF& pdf, const Layer& layer, const Drawing& drawing)
{
    // Seen from the other face, the drawing shows mirrored about its vertical axis.
    const double mirror = (drawing.viewFace == 0) == (drawing.actualFace == 0) ? 1 : -1;
    // The design is what its cut lines enclose; the page holds every line, bleed and all. A layer
    // without cut lines is a design of all its lines.
    Bounds design;
    Bounds drawn;
    const auto& cutPalettes = drawing.cutPalettes;
    for (const auto& entity : layer.entities) {
        const bool cut =
            std::find(cutPalettes.begin(), cutPalettes.end(), entity->lineKind) != cutPalettes.end();
        for (const Point& point : entity->path) {
            // Mirroring comes before measuring, so left and right come out in order: x from 10 to
            // 60 turns into -60 to -10.
            drawn.Add(mirror * point.x, point.y);
            if (cut) {
                design.Add(mirror * point.x, point.y);
            }
        }
    }
    // A layer without points gets a zero-sized drawing, and so a page of just the margins, 36 by
    // 36 pt.
    if (drawn.Empty()) {
        drawn = Bounds{0, 0, 0, 0};
    }
    // Has to follow the check above, so that design cannot inherit empty bounds.
    if (design.Empty()) {
        design = drawn;
    }

    QPDFObjectHandle colourSpaces = QPDFObjectHandle::newDictionary();
    std::map<std::string, std::string> resourceOf; // line kind -> colour space resource name
    // Moves the drawing's lower left corner to the margin: with left at -60 the shift is 18 + 60 =
    // 78, which puts x from -60 to -10 at 18 to 68.
    std::string content =
        "q 1 0 0 1 " + Decimal(kMargin - drawn.left) + " " + Decimal(kMargin - drawn.bottom) + " cm 1 w\n";
    for (const auto& entity : layer.entities) {
        // A single point has no segment to stroke, though it did count towards the bounds.
        if (entity->path.size() < 2) {
            continue;
        }
        // The size is read before the insertion, so the first kind becomes /CS0 and the second
        // /CS1. For a kind already present the new name is discarded and the colour space is
        // reused.
        auto [named, added] =
            resourceOf.try_emplace(entity->lineKind, "/CS" + std::to_string(resourceOf.size()));
        if (added) {
            const Cmyk alternate = AlternateOf(entity->lineKind);
            // Maps the tint linearly: 0 gives no ink, 1 the full alternate colour.
            QPDFObjectHandle tint = QPDFObjectHandle::parse(
                "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [" + Decimal(alternate.c) + " " +
                Decimal(alternate.m) + " " + Decimal(alternate.y) + " " + Decimal(alternate.k) + "] /N 1 >>");
            // PDF fixes the order of this array: family, colour name, alternate space, tint
            // function.
            QPDFObjectHandle separation = QPDFObjectHandle::newArray();
            separation.appendItem(QPDFObjectHandle::newName("/Separation"));
            separation.appendItem(QPDFObjectHandle::newName("/" + entity->lineKind));
            separation.appendItem(QPDFObjectHandle::newName("/DeviceCMYK"));
            separation.appendItem(pdf.makeIndirectObject(tint));
            colourSpaces.replaceKey(named->second, pdf.makeIndirectObject(separation));
        }
        // Selects the kind's colour space for stroking at full tint, before the path is begun.
        content += named->second + " CS 1 SCN ";
        for (std::size_t i = 0; i < entity->path.size(); ++i) {
            // The first point starts the path and the rest extend it, giving for instance "10 20 m
            // 60 20 l". S then strokes it without closing it.
            content += Decimal(mirror * entity->path[i].x) + " " + Decimal(entity->path[i].y) +
                       (i == 0 ? " m " : " l ");
        }
        content += "S\n";
    }
    content += "Q\n";

    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/ColorSpace", colourSpaces);
    QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 " + Decimal(drawn.right - drawn.left + 2 * kMargin) + " " +
        Decimal(drawn.top - drawn.bottom + 2 * kMargin) + "] >>"));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
    // False appends the page at the end instead of putting it first.
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);

    // The packet describes the design bounds, not the larger drawn ones that set the page size.
    // Hanging it on the catalog makes it metadata of the whole document.
    QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&pdf, Packet(layer, drawing, design));
    metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
    pdf.getRoot().replaceKey("/Metadata", metadata);
}

} // namespace

bool WritePdf(const std::filesystem::path& file, const Layer& layer, const Drawing& drawing)
{
    return pdffiles::WriteNewPdf(file, [&](QPDF& pdf) { Build(pdf, layer, drawing); });
}

} // namespace kestrocad::detail
