// The design record of a processed document: its members from the metadata, the face codes, the
// cut palette list, the placement cache and the display lengths through the converter.
#include <gtest/gtest.h>

#include <stdexcept>

#include "DocumentTestWorld.h"
#include "SuitePositions.h"
#include "base/Converter.h"
#include "cadpdf/DesignInfo.h"
#include "cadpdf/XmpMeta.h"

namespace {

// Opens simulated documents whose XMP packet carries chosen properties, builds a DesignInfo while
// the document is current and compares its members. The record keeps the lengths as text and goes
// to the converter when a display length is asked for, so a bad width shows up in GetDisplayWidth
// and not in construction. A document has to be open before the record is built, and the tests
// that loop close each one before they open the next. Faces are held as dictionary string numbers,
// which is why these constants serve both as expected members and as keys for texts.
constexpr ai_int32 sNoDataToDisplay = 26;
constexpr ai_int32 sOutside = 29;
constexpr ai_int32 sInside = 30;

// Turns a length into "<number> shown" and refuses a text without one, as the host's formatting
// converter does; passes the no-data text through.
class MarkingConverter : public Converter {
public:
    std::string Convert(const std::string& text) override
    {
        if (text == StringDictionary::Instance().GetString(sNoDataToDisplay)) {
            return text;
        }
        // std::stoi reads the leading number and ignores what follows, so "210 mm" becomes "210
        // shown". A text that starts with no number makes it throw std::invalid_argument.
        return std::to_string(std::stoi(text)) + " shown";
    }
};

class DesignInfoRecord : public DocumentTestWorld {
protected:
    void OpenWith(const std::map<std::string, std::string>& properties)
    {
        sim::DocumentSpec spec;
        spec.xmp = kestro::Packet("Brund Software", properties);
        Open(spec);
    }
    MarkingConverter converter;
};

TEST_F(DesignInfoRecord, APacketWithEveryPropertyFillsEveryMember)
{
    OpenWith(kestro::FullDesign());
    const DesignInfo record(&converter);
    EXPECT_EQ(record.projectName, "Carton 12");
    EXPECT_EQ(record.layerName, "Main");
    EXPECT_EQ(record.layerGuid, "{6F1D2B0C-1111-4C3A-9E0D-00AA00BB00CC}");
    EXPECT_EQ(record.designWidth, "210 mm");
    EXPECT_EQ(record.designHeight, "297 mm");
    EXPECT_EQ(record.bottomLeft, "(0 pt, 0 pt)");
    EXPECT_EQ(record.topRight, "(595 pt, 842 pt)");
    // The visible and the actual face differ in this packet, so a record that took one for the
    // other would fail here.
    EXPECT_EQ(record.visibleFace, sInside);
    EXPECT_EQ(record.GetVisibleFaceName(), "Inside");
    EXPECT_EQ(record.cutPalettes, (std::vector<std::string>{"Cut", "Perf"}));
    EXPECT_EQ(record.actualFace, sOutside);
    EXPECT_EQ(record.GetDisplayWidth(), "210 shown");
    EXPECT_EQ(record.GetDisplayHeight(), "297 shown");
    EXPECT_FALSE(record.hasPlacement);
    EXPECT_FALSE(record.hasPlacedQuality);
    EXPECT_EQ(record.placedQuality, 0);
    EXPECT_EQ(std::vector<double>(std::begin(record.placement), std::end(record.placement)),
              (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(DesignInfoRecord, MissingPropertiesHoldTheNoDataText)
{
    OpenWith({});
    const DesignInfo record(&converter);
    const std::string& noData = Text(sNoDataToDisplay);
    for (const std::string* text :
         {&record.projectName, &record.layerName, &record.layerGuid, &record.designWidth,
          &record.designHeight, &record.bottomLeft, &record.topRight}) {
        EXPECT_EQ(*text, noData);
    }
    EXPECT_EQ(record.visibleFace, sOutside);
    EXPECT_EQ(record.actualFace, sOutside);
    // A missing list does not give an empty vector: the no-data text becomes its single entry.
    EXPECT_EQ(record.cutPalettes, std::vector<std::string>{noData});
    EXPECT_EQ(record.GetDisplayWidth(), noData) << "the converter passes the no-data text through";
}

TEST_F(DesignInfoRecord, APacketTheHostCannotGiveLeavesTheConstructionValues)
{
    OpenWith(kestro::FullDesign());
    host().FailCall(kAIDocumentSuite, PositionOf(&AIDocumentSuite::GetDocumentXAP), 1, kCantHappenErr);
    const DesignInfo record(&converter);
    // Empty, not the no-data text: that text marks a property absent from a packet that was read,
    // while here no packet was read and the members stay as constructed.
    EXPECT_EQ(record.projectName, "");
    EXPECT_EQ(record.topRight, "");
    EXPECT_EQ(record.visibleFace, sOutside);
    EXPECT_TRUE(record.cutPalettes.empty());
}

TEST_F(DesignInfoRecord, OnlyTheExactFaceCodesCount)
{
    // The comparison respects case and spaces: "FoDie" and "foDie " both end as outside, as does
    // an empty code.
    for (const auto& [code, face] : std::vector<std::pair<std::string, ai_int32>>{{"foDie", sInside},
                                                                                  {"foPrint", sOutside},
                                                                                  {"FoDie", sOutside},
                                                                                  {"foDie ", sOutside},
                                                                                  {"", sOutside}}) {
        OpenWith({{"VisibleFace1", code}, {"ActualFace1", code}});
        const DesignInfo record(&converter);
        EXPECT_EQ(record.visibleFace, face) << '"' << code << '"';
        EXPECT_EQ(record.actualFace, face) << '"' << code << '"';
        host().CloseDocument(host().CurrentDocument());
    }
}

TEST_F(DesignInfoRecord, CutPalettesFollowTheSemicolonList)
{
    // A doubled semicolon stands for a literal one, so "a;;b;c" splits into "a;b" and "c". An
    // empty list still gives one empty name, while a semicolon at the end adds none.
    for (const auto& [list, names] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"a;;b;c", {"a;b", "c"}}, {"", {""}}, {"Cut;", {"Cut"}}}) {
        OpenWith({{"CutPaletteList1", list}});
        EXPECT_EQ(DesignInfo(&converter).cutPalettes, names) << '"' << list << '"';
        host().CloseDocument(host().CurrentDocument());
    }
}

TEST_F(DesignInfoRecord, AWidthWithoutANumberPassesTheConvertersErrorOn)
{
    OpenWith({{"DesignWidth1", "wide"}});
    const DesignInfo record(&converter);
    EXPECT_THROW(record.GetDisplayWidth(), std::invalid_argument);
}

TEST_F(DesignInfoRecord, AnUnreadablePacketMakesNoRecord)
{
    sim::DocumentSpec spec;
    spec.xmp = "<rdf:RDF>";
    Open(spec);
    // The element is never closed, so the packet cannot be parsed and the error leaves the
    // constructor. A packet that the host refuses to give, by contrast, is tolerated.
    EXPECT_THROW(DesignInfo{&converter}, XMP_Error);
}

} // namespace
