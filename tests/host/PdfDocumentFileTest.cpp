// Real PDF files through the host's import and save: files built here with qpdf read into the
// document the host makes of them, documents written and read back, and the files neither can
// handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "IllustratorHost/PdfDocumentFile.h"
#include "integration/KestroDocuments.h"
#include "integration/PdfFiles.h"
#include "integration/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Kind = sim::PathSegment::Kind;
using kestro::PageFixture;
using kestro::SeparationFixture;
using kestro::WritePdf;

// Checks the host's PDF import and save on real files in a scratch folder. The reading tests
// describe a page, write it as a PDF and compare the document the host makes of it: artboard, spot
// swatches, paths and metadata packet. The writing tests save a document and read it back with the
// same reader, so they rest on the reading tests. Rectangles are given as left, top, right, bottom
// with y growing upwards, and art lists have the topmost item first.
class PdfFiles : public testing::Test {
protected:
    // The document the host makes of a one-page file with this page.
    sim::DocumentSpec Read(const PageFixture& page)
    {
        // The loops call this with a new page each time under the same file name, so the document
        // has to be read before the next call.
        WritePdf(folder / "page.pdf", {page});
        sim::DocumentSpec read;
        // A failed read does not stop the test here. The caller gets the document as it stands,
        // and its own size checks have to catch that.
        EXPECT_EQ(sim::ReadPdfDocumentFile(folder / "page.pdf", read), kNoErr);
        return read;
    }

    std::vector<std::string> FilesInFolder() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order, so the names are sorted for comparison with a
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    kestro::ScratchFolder folder{"host_pdf"};
};

const std::vector<sim::ArtSpec>& LayerArt(const sim::DocumentSpec& document)
{
    // Static, because the function returns a reference. The other result points into the caller's
    // document, which therefore has to be a named object that outlives the reference.
    static const std::vector<sim::ArtSpec> none;
    // Without exactly one layer the result is empty, so a size check in the caller fails instead
    // of front() being called on an empty list.
    return document.layers.size() == 1 ? document.layers.front().art : none;
}

void ExpectBounds(const AIRealRect& actual, const AIRealRect& expected)
{
    // The tolerance absorbs rounding from decimal text and transformations.
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_NEAR(actual.right, expected.right, 1e-9);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9);
}

// --- Reading ------------------------------------------------------------------------------------

// The shape of the CAD's export: one Separation per line kind, a translation to the page margin,
// each entity a stroked polyline, and the Kestro packet.
TEST_F(PdfFiles, AFileInTheCadExportsShapeOpensAsOneLayerOfSpotColouredPaths)
{
    const std::string packet = kestro::Packet("Brund Software", kestro::FullDesign());
    WritePdf(folder / "Carton - Main - Outside.pdf", {kestro::CadExportPage()}, packet);

    sim::DocumentSpec read;
    ASSERT_EQ(sim::ReadPdfDocumentFile(folder / "Carton - Main - Outside.pdf", read), kNoErr);
    EXPECT_EQ(read.fileFormat, "PDF File Format");
    // The packet is compared as a whole, byte for byte.
    EXPECT_EQ(read.xmp, packet);
    ASSERT_EQ(read.artboards.size(), 1U);
    // The drawing's outline runs from 18 to 418 across and from 18 to 318 up. A margin of 18 on
    // every side makes the page 436 by 336.
    ExpectBounds(read.artboards[0], {0, 336, 436, 0});
    ASSERT_EQ(read.swatches.size(), 2U);
    EXPECT_EQ(read.swatches[0].name, "Cut");
    EXPECT_EQ(read.swatches[0].kind, kCustomFourColor);
    EXPECT_EQ(read.swatches[0].components, (std::vector<AIReal>{0, 1, 1, 0}));
    EXPECT_FALSE(read.swatches[0].process);
    EXPECT_EQ(read.swatches[1].name, "Crease");
    EXPECT_EQ(read.swatches[1].components, (std::vector<AIReal>{1, 1, 0, 0}));

    ASSERT_EQ(read.layers.size(), 1U);
    EXPECT_EQ(read.layers[0].title, "Layer 1");
    const std::vector<sim::ArtSpec>& art = read.layers[0].art;
    ASSERT_EQ(art.size(), 3U);
    // Topmost first: the last path drawn comes first.
    EXPECT_EQ(art[0].strokeSwatch, "Cut");
    // A vertical line has equal left and right bounds, and is still read as a path.
    ExpectBounds(art[0].bounds, {118, 18, 118, 8});
    EXPECT_EQ(art[1].strokeSwatch, "Crease");
    ExpectBounds(art[1].bounds, {18, 168, 418, 168});
    EXPECT_EQ(art[2].type, kPathArt);
    EXPECT_EQ(art[2].strokeSwatch, "Cut");
    EXPECT_EQ(art[2].fillSwatch, "");
    ExpectBounds(art[2].bounds, {18, 318, 418, 18});
    ASSERT_EQ(art[2].outline.size(), 5U);
    EXPECT_EQ(art[2].outline[0].kind, Kind::MoveTo);
    EXPECT_EQ(art[2].outline[2].kind, Kind::LineTo);
    // The third segment ends at (418, 318), the corner where the right and top bounds meet.
    EXPECT_DOUBLE_EQ(art[2].outline[2].to.h, 418);
    EXPECT_DOUBLE_EQ(art[2].outline[2].to.v, 318);
}

// A spot colour whose tint transform is a PostScript calculator program giving CMYK.
SeparationFixture Type4(const std::string& program, const std::string& range = "/Range [0 1 0 1 0 1 0 1]")
{
    // The program travels beside the dictionary, as the body of the function's stream. The range
    // holds one pair per output, so the default allows four values from 0 to 1 and clips whatever
    // lies outside.
    return {"/CS0", "Spot", "/DeviceCMYK", "<< /FunctionType 4 /Domain [0 1] " + range + " >>", program};
}

// The alternate colour of a spot colour: the tint transform evaluated at full tint, in the kind of
// the alternate space. A colour space that makes no spot colour gives no swatch, and the path
// painted in it is not read.
TEST_F(PdfFiles, SpotColoursTakeTheirTintTransformAtFullTint)
{
    struct Case {
        std::string label;
        SeparationFixture separation;
        // Empty when the colour space must give neither a swatch nor a path.
        std::optional<sim::SwatchSpec> expected;
    };
    // Some results worked out for tint 1. A domain ending at 0.5 clips the tint, so a component
    // going from 0 to 1 stops at 0.5. The exponent 2.2 changes nothing, as 1 to any power is 1. "4
    // 1 roll" moves the top value, 0.4, to the bottom, giving 0.4 0.1 0.2 0.3. 7 and 2 give 3 by
    // idiv and 1 by mod, and the range up to 9 keeps the 3 from being clipped. The boolean case
    // leaves four values, but the last is no number.
    const std::vector<Case> cases = {
        {"Type 2 CMYK", kestro::CmykSpot("/CS0", "Spot", "0 1 0 0.5"), kestro::Cmyk("Spot", 0, 1, 0, 0.5)},
        {"Type 2 RGB with an exponent",
         {"/CS0", "Spot", "/DeviceRGB",
          "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [1 0.5 0] /N 2.2 >>", ""},
         kestro::Rgb("Spot", 1, 0.5, 0)},
        {"Type 2 Lab",
         {"/CS0", "Spot", "[/Lab << /WhitePoint [0.9642 1 0.8249] >>]",
          "<< /FunctionType 2 /Domain [0 1] /C0 [100 0 0] /C1 [50 20 -30] /N 1 >>", ""},
         sim::SwatchSpec{"Spot", kCustomLabColor, {50, 20, -30}, false}},
        {"Type 2 whose domain ends below 1",
         {"/CS0", "Spot", "/DeviceCMYK",
          "<< /FunctionType 2 /Domain [0 0.5] /C0 [0 0 0 0] /C1 [0 1 1 0] /N 1 >>", ""},
         kestro::Cmyk("Spot", 0, 0.5, 0.5, 0)},
        {"Type 2 clipped to its range",
         {"/CS0", "Spot", "/DeviceCMYK",
          "<< /FunctionType 2 /Domain [0 1] /C1 [0 2 1 0] /C0 [0 0 0 0] /N 1 /Range [0 1 0 1 0 1 0 1] >>",
          ""},
         kestro::Cmyk("Spot", 0, 1, 1, 0)},
        {"Type 4 arithmetic and stack", Type4("{dup 0.2 mul exch dup 0.4 mul exch dup 0.6 mul exch 0.8 mul}"),
         kestro::Cmyk("Spot", 0.2, 0.4, 0.6, 0.8)},
        {"Type 4 conditional", Type4("{dup 0.5 gt {pop 0 1 0 0} {pop 1 0 0 0} ifelse}"),
         kestro::Cmyk("Spot", 0, 1, 0, 0)},
        {"Type 4 roll", Type4("{pop 0.1 0.2 0.3 0.4 4 1 roll}"), kestro::Cmyk("Spot", 0.4, 0.1, 0.2, 0.3)},
        {"Type 4 copy and index", Type4("{pop 0.25 0.5 2 copy 1 index pop}"),
         kestro::Cmyk("Spot", 0.25, 0.5, 0.25, 0.5)},
        {"Type 4 integer division", Type4("{pop 7 2 idiv 7 2 mod 0 0}", "/Range [0 9 0 9 0 9 0 9]"),
         kestro::Cmyk("Spot", 3, 1, 0, 0)},
        {"Type 4 clipped to its range", Type4("{pop 2 -1 0.5 0.5}"), kestro::Cmyk("Spot", 1, 0, 0.5, 0.5)},
        {"Type 4 with a comment", Type4("{ % full tint\n pop 0 0 0 1 }"), kestro::Cmyk("Spot", 0, 0, 0, 1)},
        {"Type 4 that underflows", Type4("{pop pop 0 0 0 0}"), std::nullopt},
        {"Type 4 with an unknown operator", Type4("{pop 0 0 0 0 dupe}"), std::nullopt},
        {"Type 4 that leaves a boolean", Type4("{pop 0 0 0 1 2 gt}"), std::nullopt},
        {"Type 4 that gives too few values", Type4("{pop 0 0 0}"), std::nullopt},
        {"Type 4 without its closing brace", Type4("{pop 0 0 0 0"), std::nullopt},
        {"Type 4 that divides by zero", Type4("{pop 1 0 div 0 0 0}"), std::nullopt},
        {"Type 4 without a range",
         {"/CS0", "Spot", "/DeviceCMYK", "<< /FunctionType 4 /Domain [0 1] >>", "{pop 0 0 0 1}"},
         std::nullopt},
        {"Type 2 with the default one output for four components",
         {"/CS0", "Spot", "/DeviceCMYK", "<< /FunctionType 2 /Domain [0 1] /N 1 >>", ""},
         std::nullopt},
        {"a sampled function",
         {"/CS0", "Spot", "/DeviceCMYK",
          "<< /FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] /Size [2] /BitsPerSample 8 >>", ""},
         std::nullopt},
        {"a DeviceGray alternate",
         {"/CS0", "Spot", "/DeviceGray", "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>", ""},
         std::nullopt},
    };
    for (const Case& c : cases) {
        PageFixture page;
        page.separations = {c.separation};
        // Selects the colour space, sets full tint and fills one rectangle, so a usable colour
        // space gives exactly one swatch and one path.
        page.content = "/CS0 cs 1 scn 0 0 10 10 re f";
        const sim::DocumentSpec read = Read(page);
        if (!c.expected) {
            EXPECT_TRUE(read.swatches.empty()) << c.label;
            EXPECT_TRUE(LayerArt(read).empty()) << c.label;
            continue;
        }
        ASSERT_EQ(read.swatches.size(), 1U) << c.label;
        EXPECT_EQ(read.swatches[0].name, c.expected->name) << c.label;
        EXPECT_EQ(read.swatches[0].kind, c.expected->kind) << c.label;
        // Has to stop the test on a difference, because the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(read.swatches[0].components.size(), c.expected->components.size()) << c.label;
        for (std::size_t i = 0; i < c.expected->components.size(); ++i) {
            EXPECT_NEAR(read.swatches[0].components[i], c.expected->components[i], 1e-12)
                << c.label << " " << i;
        }
        ASSERT_EQ(LayerArt(read).size(), 1U) << c.label;
        EXPECT_EQ(LayerArt(read)[0].fillSwatch, "Spot") << c.label;
    }
}

TEST_F(PdfFiles, OtherColourSpacesMakeNoSwatch)
{
    PageFixture page;
    // The fixture brings a spot colour of its own, /CS0, and a colour space makes a swatch even
    // when the content does not use it. Left in, it would spoil the check for no swatches.
    page.separations = {};
    page.otherColourSpaces =
        "/DN [/DeviceN [/Cut /Crease] /DeviceCMYK << /FunctionType 2 /Domain [0 1] /N 1 >>] "
        "/RGB /DeviceRGB /Pat /Pattern";
    // Paints in the two-colourant space and then in the RGB one. Both rectangles are properly
    // drawn, so only their colour spaces keep them out.
    page.content = "/DN cs 1 1 scn 0 0 10 10 re f /RGB cs 1 0 0 scn 0 0 5 5 re f";
    const sim::DocumentSpec read = Read(page);
    EXPECT_TRUE(read.swatches.empty());
    EXPECT_TRUE(LayerArt(read).empty());
}

// What the content paints: which paths are read, in which spot colours, and where on the page.
TEST_F(PdfFiles, PathsAreReadWithTheirPaintAndTheirBoundsOnThePage)
{
    const std::vector<SeparationFixture> spots = {kestro::CmykSpot("/Cut", "Cut", "0 1 1 0"),
                                                  kestro::CmykSpot("/Crease", "Crease", "1 1 0 0")};
    struct Path {
        // An empty name means that the path has no spot colour in that role, either because it is
        // not painted so or because a process colour is used.
        std::string fill, stroke;
        AIRealRect bounds;
    };
    struct Case {
        std::string label;
        std::string content;
        std::vector<Path> paths; // topmost first
    };
    // Transformations worked out: in the nested case the point (10, 10) is first doubled to (20,
    // 20) and then moved to (120, 20); the other order would give 220 across. The quarter turn
    // maps (x, y) to (-y, x), so (10, 0) becomes (0, 10) and (20, 5) becomes (-5, 20). After Q the
    // stroke colour is back at the page's default, which is no spot colour, so the middle path of
    // that case is missing from the list.
    const std::vector<Case> cases = {
        {"stroked", "/Cut CS 1 SCN 10 20 m 30 40 l S", {{"", "Cut", {10, 40, 30, 20}}}},
        {"closed and stroked", "/Cut CS 1 SCN 10 20 m 30 40 l 30 20 l s", {{"", "Cut", {10, 40, 30, 20}}}},
        {"filled, three ways",
         "/Cut cs 1 scn 0 0 10 10 re f 0 0 20 20 re F 0 0 30 30 re f*",
         {{"Cut", "", {0, 30, 30, 0}}, {"Cut", "", {0, 20, 20, 0}}, {"Cut", "", {0, 10, 10, 0}}}},
        {"filled and stroked in two spot colours",
         "/Cut cs 1 scn /Crease CS 1 SCN 0 0 10 10 re B",
         {{"Cut", "Crease", {0, 10, 10, 0}}}},
        {"every fill-and-stroke operator",
         "/Cut cs /Crease CS 0 0 1 1 re B* 0 0 2 2 re b 0 0 3 3 re b*",
         {{"Cut", "Crease", {0, 3, 3, 0}}, {"Cut", "Crease", {0, 2, 2, 0}}, {"Cut", "Crease", {0, 1, 1, 0}}}},
        {"filled in a spot colour, stroked in a process colour",
         "/Cut cs 1 scn 0 0 1 RG 0 0 10 10 re B",
         {{"Cut", "", {0, 10, 10, 0}}}},
        {"the spot colour replaced by a device colour",
         "/Cut cs 1 scn 0 g 0 0 10 10 re f /Crease cs 0 0 0 1 k 1 1 m 2 2 l f",
         {}},
        {"painted in a device colour only", "0 0 1 RG 0 0 10 10 re S 1 0 0 0 k 0 0 5 5 re f", {}},
        {"a clipping path, not painted",
         "/Cut cs 1 scn 0 0 10 10 re W n 0 0 5 5 re f",
         {{"Cut", "", {0, 5, 5, 0}}}},
        {"a curve, bounded by the curve and not its control points",
         "/Cut CS 0 0 m 0 100 100 100 100 0 c S",
         {{"", "Cut", {0, 75, 100, 0}}}},
        {"curves whose first or second control point is on the curve",
         "/Cut CS 0 0 m 100 100 100 0 v S /Cut CS 0 0 m 0 100 100 0 y S",
         {{"", "Cut", {0, 400.0 / 9, 100, 0}}, {"", "Cut", {0, 400.0 / 9, 100, 0}}}},
        {"two subpaths in one path",
         "/Cut CS 0 0 m 10 0 l h 50 50 m 60 70 l S",
         {{"", "Cut", {0, 70, 60, 0}}}},
        {"a translation", "1 0 0 1 100 50 cm /Cut CS 0 0 m 10 10 l S", {{"", "Cut", {100, 60, 110, 50}}}},
        {"a later cm applies inside the earlier one",
         "1 0 0 1 100 0 cm 2 0 0 2 0 0 cm /Cut CS 0 0 m 10 10 l S",
         {{"", "Cut", {100, 20, 120, 0}}}},
        {"a quarter turn", "0 1 -1 0 0 0 cm /Cut CS 10 0 m 20 5 l S", {{"", "Cut", {-5, 20, 0, 10}}}},
        {"Q restores the transformation and the colour space",
         "q 2 0 0 2 0 0 cm /Cut CS 0 0 m 10 10 l S Q 0 0 m 10 10 l S /Crease CS 0 0 m 1 1 l S",
         {{"", "Crease", {0, 1, 1, 0}}, {"", "Cut", {0, 20, 20, 0}}}},
        {"an unmatched Q", "Q Q /Cut CS 0 0 m 10 10 l S", {{"", "Cut", {0, 10, 10, 0}}}},
        {"a line without a point to start from",
         "/Cut CS 10 10 l 20 20 l S 0 0 m 5 5 l S",
         {{"", "Cut", {0, 5, 5, 0}}}},
        {"operators with the wrong operands",
         "/Cut CS 0 0 m 10 l /X 5 l 3 3 l S",
         {{"", "Cut", {0, 3, 3, 0}}}},
        {"text, images and shadings are passed over",
         "/Cut cs 1 scn BT /F1 12 Tf (x) Tj ET /Im1 Do BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI 0 0 4 4 re f",
         {{"Cut", "", {0, 4, 4, 0}}}},
    };
    for (const Case& c : cases) {
        PageFixture page;
        page.separations = spots;
        page.content = c.content;
        const sim::DocumentSpec read = Read(page);
        const std::vector<sim::ArtSpec>& art = LayerArt(read);
        // Stops on a different count, since the loop indexes the expected paths by the same
        // position.
        ASSERT_EQ(art.size(), c.paths.size()) << c.label;
        for (std::size_t i = 0; i < art.size(); ++i) {
            // ExpectBounds reports failures at its own lines, so the trace is what tells which
            // case and path they belong to.
            SCOPED_TRACE(c.label + ", path " + std::to_string(i));
            EXPECT_EQ(art[i].type, kPathArt);
            EXPECT_EQ(art[i].fillSwatch, c.paths[i].fill);
            EXPECT_EQ(art[i].strokeSwatch, c.paths[i].stroke);
            // Curve heights come from the curve's highest point. With both control points at 100
            // this is at the middle, (3 * 100 + 3 * 100) / 8 = 75. With only one of them at 100 it
            // lies a third of the way from that side, 3 * 1/3 * 4/9 * 100 = 400/9.
            ExpectBounds(art[i].bounds, c.paths[i].bounds);
        }
    }
}

TEST_F(PdfFiles, SwatchesComeInTheOrderTheContentFirstSetsThemOncePerColourant)
{
    PageFixture page;
    // /A and /C are two resources for the same colourant, and no path uses /D or /E. The last name
    // holds spaces and brackets, which a PDF name can carry only as # escapes.
    page.separations = {
        kestro::CmykSpot("/A", "Cut", "0 1 1 0"),
        kestro::CmykSpot("/B", "Crease", "1 1 0 0"),
        kestro::CmykSpot("/C", "Cut", "0 1 1 0"),
        {"/D", "Bleed", "/DeviceRGB", "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [0 1 0] /N 1 >>", ""},
        kestro::CmykSpot("/E", "Die Cut (inner)", "0 0 0 1")};
    page.content = "/B CS 0 0 m 1 1 l S /C CS 0 0 m 2 2 l S /A CS 0 0 m 3 3 l S";
    const sim::DocumentSpec read = Read(page);
    std::vector<std::string> names;
    for (const sim::SwatchSpec& swatch : read.swatches) {
        names.push_back(swatch.name);
    }
    // The content sets /B, /C and /A, which gives Crease and Cut, with nothing new from /A. The
    // colourants it never sets follow in the order of the resources.
    EXPECT_EQ(names, (std::vector<std::string>{"Crease", "Cut", "Bleed", "Die Cut (inner)"}));
    ASSERT_EQ(LayerArt(read).size(), 3U);
    EXPECT_EQ(LayerArt(read)[0].strokeSwatch, "Cut");
    EXPECT_EQ(LayerArt(read)[1].strokeSwatch, "Cut");
}

TEST_F(PdfFiles, TheArtboardIsThePagesTrimBoxOrWhatItFallsBackTo)
{
    struct Case {
        std::string boxes;
        AIRealRect artboard;
    };
    // The trim box wins over the crop box, and the crop box over the media box. Corners given in
    // reverse order are sorted, so [600 400 0 0] is the same page as [0 0 600 400].
    const std::vector<Case> cases = {
        {"/MediaBox [0 0 600 400]", {0, 400, 600, 0}},
        {"/MediaBox [600 400 0 0]", {0, 400, 600, 0}},
        {"/MediaBox [-10 -20 600 400] /CropBox [0 0 500 300]", {0, 300, 500, 0}},
        {"/MediaBox [0 0 600 400] /CropBox [0 0 500 300] /TrimBox [18 18 482 282]", {18, 282, 482, 18}},
    };
    for (const Case& c : cases) {
        PageFixture page;
        page.boxes = c.boxes;
        const sim::DocumentSpec read = Read(page);
        ASSERT_EQ(read.artboards.size(), 1U) << c.boxes;
        SCOPED_TRACE(c.boxes);
        ExpectBounds(read.artboards[0], c.artboard);
    }
}

TEST_F(PdfFiles, AFileOfSeveralPagesOpensAsItsFirstPageWithItsPacketAsItIs)
{
    PageFixture first;
    first.content = "/CS0 CS 0 0 m 10 10 l S";
    PageFixture second;
    second.content = "/CS0 CS 0 0 m 10 10 l S 0 0 m 20 20 l S";
    second.boxes = "/MediaBox [0 0 100 100]";
    std::map<std::string, std::string> design = kestro::FullDesign();
    // The packet now speaks of two pages. It must come through unchanged even though a single page
    // is opened.
    design["MaxPageNumber"] = "2";
    const std::string packet = kestro::Packet("Brund Software", design);
    WritePdf(folder / "two pages.pdf", {first, second}, packet);

    sim::DocumentSpec read;
    ASSERT_EQ(sim::ReadPdfDocumentFile(folder / "two pages.pdf", read), kNoErr);
    // The second page has two paths, so a count of one shows that it was neither opened nor merged
    // in.
    EXPECT_EQ(LayerArt(read).size(), 1U);
    // The fixture's own page size, not the second page's 100 by 100.
    ExpectBounds(read.artboards.at(0), {0, 400, 600, 0});
    EXPECT_EQ(read.xmp, packet);
}

TEST_F(PdfFiles, AFileWithoutMetadataOpensWithoutAPacket)
{
    sim::DocumentSpec read = Read(PageFixture{});
    // No packet at all, which is different from an empty one.
    EXPECT_EQ(read.xmp, std::nullopt);
    EXPECT_EQ(read.fileFormat, "PDF File Format");
}

TEST_F(PdfFiles, FilesTheHostCannotReadFailTheOpenAndLeaveTheDocumentAlone)
{
    std::ofstream(folder / "text.pdf") << "This is not a PDF file.\n";
    // Opening the stream is enough to create a file of length zero.
    std::ofstream(folder / "empty.pdf");
    WritePdf(folder / "whole.pdf", {PageFixture{}});
    std::string cut;
    {
        // The inner block closes the file before its beginning is written out under another name.
        std::ifstream whole(folder / "whole.pdf", std::ios::binary);
        cut.assign(std::istreambuf_iterator<char>(whole), {});
    }
    // A PDF keeps its cross-reference data and trailer at the end, which the first third of the
    // file lacks.
    std::ofstream(folder / "cut short.pdf", std::ios::binary) << cut.substr(0, cut.size() / 3);
    {
        QPDF pdf;
        // Gives a well-formed PDF without pages, so the file fails for want of a page and not for
        // its syntax.
        pdf.emptyPDF();
        QPDFWriter(pdf, (folder / "no pages.pdf").c_str()).write();
    }
    PageFixture noBox;
    // Without any box there is nothing to take an artboard from.
    noBox.boxes = "";
    WritePdf(folder / "no box.pdf", {noBox});
    // A folder is answered as a file not found despite its .pdf ending, not as a bad format.
    fs::create_directory(folder / "folder.pdf");

    struct Case {
        fs::path file;
        AIErr error;
    };
    const std::vector<Case> cases = {
        {folder / "missing.pdf", kFileNotFoundErr},    {folder / "folder.pdf", kFileNotFoundErr},
        {folder / "text.pdf", kBadFileFormatErr},      {folder / "empty.pdf", kBadFileFormatErr},
        {folder / "cut short.pdf", kBadFileFormatErr}, {folder / "no pages.pdf", kBadFileFormatErr},
        {folder / "no box.pdf", kBadFileFormatErr},
    };
    for (const Case& c : cases) {
        // Filled afresh for each case. The two swatches and the packet checked below are those
        // from before the failed read.
        sim::DocumentSpec document = kestro::KestroPdf();
        EXPECT_EQ(sim::ReadPdfDocumentFile(c.file, document), c.error) << c.file;
        EXPECT_EQ(document.swatches.size(), 2U) << c.file;
        EXPECT_EQ(document.xmp, kestro::KestroPdf().xmp) << c.file;
    }
}

TEST_F(PdfFiles, ANonAsciiFileNameIsReadAndWritten)
{
    const fs::path file = folder / fs::path(u8"Entwürfe – Schachtel Außen.pdf");
    PageFixture page;
    page.content = "/CS0 CS 0 0 m 10 10 l S";
    WritePdf(file, {page});
    sim::DocumentSpec read;
    ASSERT_EQ(sim::ReadPdfDocumentFile(file, read), kNoErr);
    EXPECT_EQ(LayerArt(read).size(), 1U);

    const fs::path saved = folder / fs::path(u8"Gespeichert – Größe.pdf");
    // Saves the document just read, so the second read tests both directions with a name outside
    // ASCII.
    ASSERT_EQ(sim::WritePdfDocumentFile(saved, read), kNoErr);
    sim::DocumentSpec again;
    ASSERT_EQ(sim::ReadPdfDocumentFile(saved, again), kNoErr);
    EXPECT_EQ(LayerArt(again).size(), 1U);
}

// --- Writing ------------------------------------------------------------------------------------

sim::ArtSpec Path(std::string name, std::string fill, std::string stroke, AIRealRect bounds,
                  std::vector<sim::PathSegment> outline = {})
{
    sim::ArtSpec art = kestro::Art(std::move(name), kPathArt, std::move(fill), std::move(stroke), bounds);
    // A path may go without an outline. The flap below has none and still reads back with the
    // bounds given for it.
    art.outline = std::move(outline);
    return art;
}

// A processed document: the dieline layer's sub-layers above the Graphics layer, art of every kind.
sim::DocumentSpec ProcessedDocument()
{
    sim::DocumentSpec document;
    document.xmp = kestro::Packet("Brund Software", kestro::FullDesign());
    // The last field marks a process colour. Black has it set and must not come back as a spot
    // swatch, while Unused, which no art is painted in, must.
    document.swatches = {kestro::Cmyk("Cut", 0, 1, 1, 0), kestro::Rgb("Crease", 1, 0.5, 0),
                         sim::SwatchSpec{"Varnish", kCustomLabColor, {50, 20, -30}, false},
                         sim::SwatchSpec{"Black", kCustomFourColor, {0, 0, 0, 1}, true},
                         kestro::Cmyk("Unused", 0.1, 0.2, 0.3, 0.4)};
    // The curve reaches up to 75, not to its control points at 100, which is why the "outline"
    // path below is given the bounds {0, 75, 100, 0}.
    const std::vector<sim::PathSegment> curve = {{Kind::MoveTo, {0, 0}, {}, {}},
                                                 {Kind::CurveTo, {100, 0}, {0, 100}, {100, 100}},
                                                 {Kind::Close, {}, {}, {}}};
    // As the PDF import makes it, members right inside and in a group; one member painted otherwise.
    sim::ArtSpec compound = kestro::Art("window", kCompoundPathArt, "Varnish", "", {});
    sim::ArtSpec members = kestro::Art("members", kGroupArt, "");
    members.children = {Path("outer", "", "", {10, 90, 90, 10})};
    // "inner" and "outer" have no paint of their own and take the compound path's Varnish.
    // "marked" has its own stroke and so cannot share a path with them.
    compound.children = {Path("inner", "", "", {20, 80, 80, 20}), members,
                         Path("marked", "", "Crease", {40, 60, 60, 40})};
    sim::ArtSpec group = kestro::Art("flaps", kGroupArt, "");
    // Decimals such as 0.1 have no exact binary form, so this path tests how numbers are written
    // and read back.
    group.children = {Path("flap", "Cut", "Crease", {0.1, 0.7, 0.3, 0.2})};
    sim::LayerSpec dieline{"Kestro Dieline",
                           {},
                           {sim::LayerSpec{"Cut", {Path("outline", "", "Cut", {0, 75, 100, 0}, curve)}, {}},
                            sim::LayerSpec{"Crease", {Path("crease", "", "Crease", {0, 50, 100, 50})}, {}}}};
    sim::LayerSpec graphics{"Graphics",
                            {kestro::Art("brand", kTextFrameArt, "Cut", "", {0, 10, 10, 0}),
                             kestro::Art("photo", kPlacedArt, "", "", {0, 10, 10, 0}),
                             Path("unpainted", "", "", {0, 10, 10, 0}),
                             Path("black box", "Black", "", {0, 5, 5, 0}), group, compound},
                            {}};
    document.layers = {dieline, graphics};
    document.artboards = {AIRealRect{0, 400, 600, 0}, AIRealRect{-50, 300, 250, -10}};
    // Counts from 0, so the second artboard is the one that becomes the page.
    document.activeArtboard = 1;
    return document;
}

TEST_F(PdfFiles, ASavedDocumentReadsBackWithEveryPathInItsSpotColourAndItsPacket)
{
    const sim::DocumentSpec document = ProcessedDocument();
    ASSERT_EQ(sim::WritePdfDocumentFile(folder / "saved.pdf", document), kNoErr);
    // The saved file stands alone, with no temporary file left beside it.
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"saved.pdf"}));

    sim::DocumentSpec read;
    ASSERT_EQ(sim::ReadPdfDocumentFile(folder / "saved.pdf", read), kNoErr);
    EXPECT_EQ(read.xmp, document.xmp);
    ExpectBounds(read.artboards.at(0), {-50, 300, 250, -10});
    // The spot swatches, in the order the paths first use them from the bottom up, then the unused
    // one; the process swatch is no spot colour.
    ASSERT_EQ(read.swatches.size(), 4U);
    // The compound path lies lowest. Its Crease member is painted first and the Varnish rest over
    // it, then the flap brings in Cut. That gives Crease, Varnish, Cut, with Unused at the end.
    const std::vector<sim::SwatchSpec> spots = {
        kestro::Rgb("Crease", 1, 0.5, 0), sim::SwatchSpec{"Varnish", kCustomLabColor, {50, 20, -30}, false},
        kestro::Cmyk("Cut", 0, 1, 1, 0), kestro::Cmyk("Unused", 0.1, 0.2, 0.3, 0.4)};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        EXPECT_EQ(read.swatches[i].name, spots[i].name);
        EXPECT_EQ(read.swatches[i].kind, spots[i].kind) << spots[i].name;
        EXPECT_EQ(read.swatches[i].components, spots[i].components) << spots[i].name;
    }
    // Topmost first: the dieline's sub-layers above the Graphics layer, whose text, placed art,
    // unpainted path and process-coloured path are not spot-coloured paths.
    const std::vector<sim::ArtSpec>& art = LayerArt(read);
    // Outline, crease and flap give one path each, and the compound path gives two.
    ASSERT_EQ(art.size(), 5U);
    EXPECT_EQ(art[0].strokeSwatch, "Cut");
    ExpectBounds(art[0].bounds, {0, 75, 100, 0});
    // Move, curve and close come back as they were, so the curve has not been broken up into
    // lines.
    ASSERT_EQ(art[0].outline.size(), 3U);
    EXPECT_EQ(art[0].outline[1].kind, Kind::CurveTo);
    EXPECT_DOUBLE_EQ(art[0].outline[1].control2.v, 100);
    EXPECT_EQ(art[1].strokeSwatch, "Crease");
    ExpectBounds(art[1].bounds, {0, 50, 100, 50});
    EXPECT_EQ(art[2].fillSwatch, "Cut");
    EXPECT_EQ(art[2].strokeSwatch, "Crease");
    ExpectBounds(art[2].bounds, {0.1, 0.7, 0.3, 0.2});
    // The compound path: one path of the two members painted as it is, one of the other member.
    EXPECT_EQ(art[3].fillSwatch, "Varnish");
    ExpectBounds(art[3].bounds, {10, 90, 90, 10});
    // One start point for each of "outer" and "inner" shows that both are subpaths of a single
    // path. Its bounds are those of "outer", the larger one.
    EXPECT_EQ(std::count_if(art[3].outline.begin(), art[3].outline.end(),
                            [](const sim::PathSegment& s) { return s.kind == Kind::MoveTo; }),
              2);
    EXPECT_EQ(art[4].fillSwatch, "");
    EXPECT_EQ(art[4].strokeSwatch, "Crease");
    ExpectBounds(art[4].bounds, {40, 60, 60, 40});
}

TEST_F(PdfFiles, AProcessColourIsWrittenWithAllItsComponents)
{
    sim::DocumentSpec document;
    // Blue has two of its three components and Key has none of its four. The missing ones must be
    // written as 0, because the PDF colour operators need their full number of operands.
    document.swatches = {sim::SwatchSpec{"Blue", kCustomThreeColor, {0, 0.5}, true},
                         sim::SwatchSpec{"Key", kCustomFourColor, {}, true}};
    document.layers = {sim::LayerSpec{"Layer 1", {Path("box", "Blue", "Key", {0, 1, 1, 0})}, {}}};
    ASSERT_EQ(sim::WritePdfDocumentFile(folder / "process.pdf", document), kNoErr);
    // Looks into the file with qpdf directly, since the host's reader passes over paths in process
    // colours.
    QPDF pdf;
    pdf.processFile((folder / "process.pdf").c_str());
    // getStreamData gives the content with its filters undone, so the search works on plain
    // operators even when the stream is compressed.
    const std::shared_ptr<Buffer> content =
        QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle().getKey("/Contents").getStreamData();
    // The buffer has no closing NUL, so its size is passed along.
    const std::string text(reinterpret_cast<const char*>(content->getBuffer()), content->getSize());
    EXPECT_NE(text.find("0 0.5 0 rg"), std::string::npos) << text;
    EXPECT_NE(text.find("0 0 0 0 K"), std::string::npos) << text;
}

TEST_F(PdfFiles, SavingReplacesTheFileAndADocumentThatCannotBeWrittenLeavesItAsItWas)
{
    ASSERT_EQ(sim::WritePdfDocumentFile(folder / "box.pdf", ProcessedDocument()), kNoErr);
    sim::DocumentSpec smaller;
    // A packet unlike the first document's shows which of the two the file holds.
    smaller.xmp = "<x/>";
    smaller.swatches = {kestro::Cmyk("Cut", 0, 1, 1, 0)};
    smaller.layers = {sim::LayerSpec{"Layer 1", {Path("line", "", "Cut", {0, 1, 1, 0})}, {}}};
    ASSERT_EQ(sim::WritePdfDocumentFile(folder / "box.pdf", smaller), kNoErr);
    sim::DocumentSpec read;
    ASSERT_EQ(sim::ReadPdfDocumentFile(folder / "box.pdf", read), kNoErr);
    EXPECT_EQ(read.xmp, "<x/>");
    EXPECT_EQ(LayerArt(read).size(), 1U);

    sim::DocumentSpec unknownSwatch = smaller;
    // No swatch of the document has this name, so there is no colour to write.
    unknownSwatch.layers[0].art[0].strokeSwatch = "Perf";
    sim::DocumentSpec notANumber = smaller;
    // PDF has no way to write a number that is not finite, neither here nor in the colour
    // component below.
    notANumber.layers[0].art[0].bounds.left = std::numeric_limits<AIReal>::quiet_NaN();
    sim::DocumentSpec infiniteColour = smaller;
    infiniteColour.swatches[0].components[0] = std::numeric_limits<AIReal>::infinity();
    sim::DocumentSpec noArtboard = smaller;
    // The smaller document sets no artboard and was still written, so a new DocumentSpec brings
    // one. Clearing the list leaves nothing to make the page from.
    noArtboard.artboards.clear();
    sim::DocumentSpec activeArtboardMissing = smaller;
    // Points one past the only artboard.
    activeArtboardMissing.activeArtboard = 1;
    for (const sim::DocumentSpec& broken :
         {unknownSwatch, notANumber, infiniteColour, noArtboard, activeArtboardMissing}) {
        // Each broken document is refused, leaves no partial file in the folder, and the earlier
        // save still opens with its packet.
        EXPECT_EQ(sim::WritePdfDocumentFile(folder / "box.pdf", broken), kCantHappenErr);
        EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"box.pdf"}));
        sim::DocumentSpec kept;
        ASSERT_EQ(sim::ReadPdfDocumentFile(folder / "box.pdf", kept), kNoErr);
        EXPECT_EQ(kept.xmp, "<x/>");
    }
    EXPECT_EQ(sim::WritePdfDocumentFile(folder / "no such folder" / "box.pdf", smaller), kCantHappenErr);
    // A missing parent folder makes the save fail and is not created on the way.
    EXPECT_FALSE(fs::exists(folder / "no such folder"));
}

} // namespace
