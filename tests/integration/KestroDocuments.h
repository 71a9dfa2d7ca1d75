// Documents as the host's PDF import makes them from files Kestro CAD wrote: the XMP packet with the
// maker as author and the design properties, spot-colour swatches and the art painted with them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "IllustratorHost/Host.h"
#include "KestroCAD/XmpPacket.h"

namespace kestro {

// A serialised packet with the XMP basic "Author" (none when absent) and Adobe PDF properties, as
// Kestro CAD writes it.
inline std::string Packet(const std::optional<std::string>& author,
                          const std::map<std::string, std::string>& pdfProperties = {})
{
    return kestrocad::XmpPacket(author, pdfProperties);
}

// A packet by the maker whose elements nest `depth` levels deep in all (four or more): the
// packet's own three, then a chain of nested structures of the Adobe PDF schema.
inline std::string NestedPacket(std::size_t depth)
{
    std::string packet = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
                         "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                         "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                         "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmp:Author=\"Brund Software\">";
    constexpr std::string_view kOpen = "<pdf:Nest rdf:parseType=\"Resource\">";
    constexpr std::string_view kClose = "</pdf:Nest>";
    packet.reserve(packet.size() + depth * (kOpen.size() + kClose.size()) + 64);
    for (std::size_t level = 3; level < depth; ++level) {
        packet += kOpen;
    }
    for (std::size_t level = 3; level < depth; ++level) {
        packet += kClose;
    }
    return packet + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

inline const std::map<std::string, std::string>& FullDesign()
{
    static const std::map<std::string, std::string> design = {
        {"Subject", "Carton 12"},
        {"LayerName1", "Main"},
        {"LayerGuid1", "{6F1D2B0C-1111-4C3A-9E0D-00AA00BB00CC}"},
        {"LayerRevision1", "7"},
        {"VisibleFace1", "foDie"},
        {"DesignWidth1", "210 mm"},
        {"DesignHeight1", "297 mm"},
        {"BottomLeft1", "(0 pt, 0 pt)"},
        {"TopRight1", "(595 pt, 842 pt)"},
        {"CutPaletteList1", "Cut;Perf"},
        {"ActualFace1", "foPrint"},
        {"MaxPageNumber", "1"},
    };
    return design;
}

inline sim::SwatchSpec Cmyk(std::string name, AIReal c, AIReal m, AIReal y, AIReal k)
{
    return {std::move(name), kCustomFourColor, {c, m, y, k}, false};
}

inline sim::SwatchSpec Rgb(std::string name, AIReal r, AIReal g, AIReal b)
{
    return {std::move(name), kCustomThreeColor, {r, g, b}, false};
}

inline sim::ArtSpec Art(std::string name, ai_int16 type, std::string fill, std::string stroke = {},
                        AIRealRect bounds = {0, 10, 10, 0})
{
    return {std::move(name), type, std::move(fill), std::move(stroke), bounds, {}, {}};
}

// A Kestro PDF of one layer: a cut line and a crease in spot colours and a picture in process
// colour, with the full design record in its metadata.
inline sim::DocumentSpec KestroPdf(std::map<std::string, std::string> properties = FullDesign())
{
    sim::DocumentSpec spec;
    spec.xmp = Packet("Brund Software", properties);
    spec.swatches = {Cmyk("Cut", 0, 1, 0, 0.5), Rgb("Crease", 1, 0.5, 0)};
    spec.layers = {sim::LayerSpec{"Layer 1",
                                  {Art("cut line", kPathArt, "", "Cut", {10, 300, 500, 20}),
                                   Art("crease", kPathArt, "", "Crease", {50, 200, 450, 100}),
                                   Art("picture", kPlacedArt, "", "", {0, 400, 600, 0})},
                                  {}}};
    return spec;
}

// The titles of the layers, top-level first, each followed by its sub-layers in brackets.
inline std::string LayerOutline(const std::vector<sim::LayerState>& layers)
{
    std::string outline;
    for (const sim::LayerState& layer : layers) {
        if (!outline.empty()) {
            outline += ", ";
        }
        outline += layer.title;
        if (!layer.sublayers.empty()) {
            outline += " [" + LayerOutline(layer.sublayers) + "]";
        }
    }
    return outline;
}

// The names of the art in a layer, topmost first.
inline std::vector<std::string> ArtNames(const sim::LayerState& layer)
{
    std::vector<std::string> names;
    for (const sim::ArtState& art : layer.art) {
        names.push_back(art.name);
    }
    return names;
}

} // namespace kestro
