/*
 * Converts between Separation colour spaces and swatches in both directions. Reading checks the
 * array's shape, takes the colour kind from the alternate space and has FullTintOf evaluate the
 * tint transform at full tint. Writing builds the same four-entry array, with a function running
 * from no ink to the swatch's colour.
 */
#include "pdf/SpotColour.h"

#include <string>
#include <vector>

#include "pdf/PdfNumber.h"
#include "pdf/TintTransform.h"

namespace sim {

namespace {

// D50, the white point of the Lab alternates the host writes.
constexpr char kLabSpace[] = "[/Lab << /WhitePoint [0.9642 1 0.8249] /Range [-128 127 -128 127] >>]";

// The alternate space's colour kind; false for a space a spot swatch cannot have.
bool KindOf(QPDFObjectHandle alternate, AICustomColorTag& kind)
{
    if (alternate.isNameAndEquals("/DeviceCMYK")) {
        kind = kCustomFourColor;
    } else if (alternate.isNameAndEquals("/DeviceRGB")) {
        kind = kCustomThreeColor;
    } else if (alternate.isArray() && alternate.getArrayNItems() == 2 &&
               alternate.getArrayItem(0).isNameAndEquals("/Lab") &&
               alternate.getArrayItem(1).isDictionary()) {
        kind = kCustomLabColor;
    } else {
        return false;
    }
    return true;
}

std::size_t ComponentsOf(AICustomColorTag kind)
{
    return kind == kCustomFourColor ? 4 : 3;
}

// Gives text such as "[0 0.5 1]" for QPDF to parse. PdfNumber throws on a value that is not
// finite, and that leaves SeparationOf too.
std::string NumberArray(const std::vector<double>& numbers)
{
    std::string array = "[";
    for (double number : numbers) {
        array += (array.size() > 1 ? " " : "") + PdfNumber(number);
    }
    return array + "]";
}

} // namespace

std::optional<SwatchSpec> SpotColourOf(QPDFObjectHandle space)
{
    if (!space.isArray() || space.getArrayNItems() != 4 ||
        !space.getArrayItem(0).isNameAndEquals("/Separation") || !space.getArrayItem(1).isName()) {
        return std::nullopt;
    }
    SwatchSpec spot;
    // The kind must be known first, as it sets how many outputs the tint transform has to give.
    if (!KindOf(space.getArrayItem(2), spot.kind)) {
        return std::nullopt;
    }
    std::optional<std::vector<double>> components =
        FullTintOf(space.getArrayItem(3), ComponentsOf(spot.kind));
    if (!components) {
        return std::nullopt;
    }
    spot.name = space.getArrayItem(1).getName().substr(1); // without the name's "/"
    spot.components = std::move(*components);
    return spot;
}

QPDFObjectHandle SeparationOf(QPDF& pdf, const SwatchSpec& swatch)
{
    std::vector<double> full = swatch.components;
    // Pads with zeros or cuts, so that /C1 has the length the kind calls for.
    full.resize(ComponentsOf(swatch.kind), 0);
    std::string alternate;
    // The colour at tint 0, bare paper: ones in RGB and lightness 100 in Lab, but zeros in CMYK.
    std::vector<double> none;
    switch (swatch.kind) {
    case kCustomThreeColor:
        alternate = "/DeviceRGB";
        none = {1, 1, 1};
        break;
    case kCustomLabColor:
        alternate = kLabSpace;
        none = {100, 0, 0};
        break;
    default:
        alternate = "/DeviceCMYK";
        none = {0, 0, 0, 0};
        break;
    }
    // With /N 1 the blend is linear: an RGB component of 0.5 is 0.75 at half tint.
    QPDFObjectHandle tint =
        QPDFObjectHandle::parse("<< /FunctionType 2 /Domain [0 1] /C0 " + NumberArray(none) + " /C1 " +
                                NumberArray(full) + " /N 1 >>");
    QPDFObjectHandle separation = QPDFObjectHandle::newArray();
    separation.appendItem(QPDFObjectHandle::newName("/Separation"));
    separation.appendItem(QPDFObjectHandle::newName("/" + swatch.name));
    separation.appendItem(QPDFObjectHandle::parse(alternate));
    separation.appendItem(pdf.makeIndirectObject(tint));
    return separation;
}

} // namespace sim
