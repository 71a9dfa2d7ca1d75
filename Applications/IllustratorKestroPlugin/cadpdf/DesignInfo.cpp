/*
 * Turns the XMP properties of the current document into the members of a design record and words
 * some of them for display. The load asks for ten names in one call, so the packet is parsed once.
 * Lengths stay as the text that was read and go through the lent converter anew at each display
 * call.
 */
#include "cadpdf/DesignInfo.h"

#include <map>

#include "base/Converter.h"
#include "base/TextConversions.h"
#include "cadpdf/PdfMetadata.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

namespace {

// The CAD's face codes, compared whole and case-sensitively; anything else is the print face.
ai_int32 FaceOf(const std::string& code)
{
    if (code == "foDie") {
        return DictionaryString::Inside;
    }
    return DictionaryString::Outside;
}

} // namespace

DesignInfo::DesignInfo(Converter* lentConverter)
    : visibleFace(DictionaryString::Outside), actualFace(DictionaryString::Outside), converter(lentConverter)
{
    LoadFromXmp();
}

void DesignInfo::LoadFromXmp()
{
    // A name taken below must also be listed here, or its lookup finds nothing and the member
    // silently keeps its default.
    const std::vector<const char*> names = {
        "Subject",       "LayerName1",  "LayerGuid1", "VisibleFace1",    "DesignWidth1",
        "DesignHeight1", "BottomLeft1", "TopRight1",  "CutPaletteList1", "ActualFace1",
    };
    const std::map<std::string, std::string> properties = ReadPdfProperties(names);
    // The map is empty when the host gave no packet, and the members then keep what the
    // constructor left: empty texts and Outside. A name the packet merely lacks is still in the
    // map, with the localised no-data text, which is copied like a value.
    const auto take = [&](const char* name, std::string& member) {
        if (auto found = properties.find(name); found != properties.end()) {
            member = found->second;
        }
    };
    const auto takeFace = [&](const char* name, ai_int32& member) {
        if (auto found = properties.find(name); found != properties.end()) {
            member = FaceOf(found->second);
        }
    };
    take("Subject", projectName);
    take("LayerName1", layerName);
    take("LayerGuid1", layerGuid);
    takeFace("VisibleFace1", visibleFace);
    take("DesignWidth1", designWidth);
    take("DesignHeight1", designHeight);
    take("BottomLeft1", bottomLeft);
    take("TopRight1", topRight);
    if (auto found = properties.find("CutPaletteList1"); found != properties.end()) {
        cutPalettes = SplitSemicolonList(found->second);
    }
    takeFace("ActualFace1", actualFace);
}

const std::string& DesignInfo::GetVisibleFaceName() const
{
    return StringDictionary::Instance().GetString(visibleFace);
}

std::string DesignInfo::GetDisplayWidth() const
{
    return converter->Convert(designWidth);
}

std::string DesignInfo::GetDisplayHeight() const
{
    return converter->Convert(designHeight);
}
