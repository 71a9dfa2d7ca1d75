// The simulated Kestro CAD's PDF export writes a real Kestro PDF: one page, the layer's lines
// stroked in Separation colours named after their line kinds, and an XMP packet with the design's
// properties that the plug-in's recogniser reads. Read back here with qpdf and exempi.
#include <exempi/xmp.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ComTestObjects.h"
#include "IllustratorHost/PdfDocumentFile.h"
#include "KestroCadWorld.h"

namespace {

using cadtest::Connect;
using comtest::Raised;
using kestrocad::Model;

// Exports the active layer through the CAD's COM interface and checks the resulting file from the
// outside. Export connects, fetches the Master Tool Setting and calls ExportPdf; Read then opens
// the file, collects the first page's colour spaces and hands the metadata stream to
// XmpProperties. Tests change the shared model through cad.With before an export and look at its
// list of recorded exports afterwards. One test also reads the page back as a document to check
// where the lines lie.
constexpr char kXmpBasic[] = "http://ns.adobe.com/xap/1.0/";
constexpr char kAdobePdf[] = "http://ns.adobe.com/pdf/1.3/";

// The simple properties of the packet that the plug-in reads, by "prefix:name".
std::map<std::string, std::string> XmpProperties(const std::string& packet)
{
    std::map<std::string, std::string> properties;
    EXPECT_TRUE(xmp_init());
    XmpPtr meta = xmp_new_empty();
    EXPECT_TRUE(xmp_parse(meta, packet.data(), packet.size()));
    XmpStringPtr value = xmp_string_new();
    // A property the packet lacks is left out of the map instead of stored as empty, so comparing
    // whole maps notices it and at() throws for it. The one value string is reused for each read.
    const auto read = [&](const char* schema, const std::string& prefix, const char* name) {
        if (xmp_get_property(meta, schema, name, value, nullptr)) {
            properties[prefix + name] = xmp_string_cstr(value);
        }
    };
    // Author is looked up in the XMP basic namespace, while the names in the loop belong to the
    // Adobe PDF namespace.
    read(kXmpBasic, "xmp:", "Author");
    for (const char* name :
         {"Subject", "LayerName1", "LayerGuid1", "LayerRevision1", "VisibleFace1", "DesignWidth1",
          "DesignHeight1", "BottomLeft1", "TopRight1", "CutPaletteList1", "ActualFace1", "MaxPageNumber"}) {
        read(kAdobePdf, "pdf:", name);
    }
    xmp_string_free(value);
    xmp_free(meta);
    return properties;
}

// What a test compares after an export. Names taken from PDF objects keep their leading slash, as
// in "/Cut", while XMP keys carry a prefix, as in "pdf:Subject".
struct ReadBack {
    int pages = 0;
    std::map<std::string, std::string> separations; // name -> alternate space
    std::map<std::string, std::string> xmp;
};

ReadBack Read(const std::filesystem::path& file)
{
    QPDF pdf;
    pdf.processFile(file.c_str());
    ReadBack result;
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    result.pages = static_cast<int>(pages.size());
    // Looks at the first page alone; at() throws if the file has no page, which fails the test.
    QPDFObjectHandle spaces = pages.at(0).getObjectHandle().getKey("/Resources").getKey("/ColorSpace");
    for (const std::string& key : spaces.getKeys()) {
        QPDFObjectHandle space = spaces.getKey(key);
        // A Separation space is an array of the family name, the colorant name, the alternate
        // space and the tint transform, so items 1 and 2 give the pair stored below.
        EXPECT_EQ(space.getArrayItem(0).getName(), "/Separation");
        result.separations[space.getArrayItem(1).getName()] = space.getArrayItem(2).getName();
    }
    // getStreamData undoes the stream's filters, so the packet arrives as plain XML. It is copied
    // with its explicit size because the buffer need not end in a null.
    std::shared_ptr<Buffer> packet = pdf.getRoot().getKey("/Metadata").getStreamData();
    result.xmp =
        XmpProperties(std::string(reinterpret_cast<const char*>(packet->getBuffer()), packet->getSize()));
    return result;
}

class KestroCadExport : public cadtest::CadTest {
protected:
    void TearDown() override
    {
        CadTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    // The active layer exported as Live Link asks for it, with the Master Tool Setting "Die PDF".
    SHORT Export(const std::string& path)
    {
        CadApplicationPtr application = Connect();
        // Passing false makes _bstr_t take over the string it is given and free it later, instead
        // of copying it.
        CadMasterToolSettingPtr setting = application->GetActiveDatabase()->GetMasterToolSetting(
            _bstr_t(cadtest::Bstr("Die PDF"), false), 1, 0);
        // The 12 goes through as the options value, which the first test finds again in the
        // recorded call.
        return application->GetActiveDrawing()->GetActiveLayer()->ExportPdf(
            _bstr_t(cadtest::Bstr(path), false), setting, 12);
    }

    // Bare file names in whatever order the directory iterator yields them, so a comparison with a
    // list holds reliably for no more than one file.
    std::vector<std::filesystem::path> FilesInFolder() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files.push_back(entry.path().filename());
        }
        return files;
    }

    const std::filesystem::path folder = cadtest::OwnTemporaryFolder("kestrocad-export");
};

TEST_F(KestroCadExport, WritesAOnePageKestroPdfOfTheActiveLayerWhereTheWindowsPathPoints)
{
    // The folder part has forward slashes and the last separator is a backslash. Taken literally
    // here, the backslash would be part of a file name beside the folder, and the listing below
    // would come back empty.
    ASSERT_EQ(Export(folder.string() + "\\Box - Main - Outside.pdf"), 1);
    EXPECT_EQ(FilesInFolder(), std::vector<std::filesystem::path>{"Box - Main - Outside.pdf"});

    const ReadBack pdf = Read(folder / "Box - Main - Outside.pdf");
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.separations,
              (std::map<std::string, std::string>{{"/Cut", "/DeviceCMYK"}, {"/Crease", "/DeviceCMYK"}}));
    // Width and height follow from the corners: 110 - 10 = 100 and 70 - 20 = 50. Comparing the
    // whole map also fails when one of the properties read is missing.
    EXPECT_EQ(pdf.xmp, (std::map<std::string, std::string>{
                           {"xmp:Author", "Brund Software"},
                           {"pdf:Subject", "Carton 12"},
                           {"pdf:LayerName1", "Main"},
                           {"pdf:LayerGuid1", "{MAIN}"},
                           {"pdf:LayerRevision1", "1"},
                           {"pdf:VisibleFace1", "foPrint"},
                           {"pdf:ActualFace1", "foPrint"},
                           {"pdf:DesignWidth1", "100 pt"},
                           {"pdf:DesignHeight1", "50 pt"},
                           {"pdf:BottomLeft1", "(10 pt, 20 pt)"},
                           {"pdf:TopRight1", "(110 pt, 70 pt)"},
                           {"pdf:CutPaletteList1", "Cut"},
                           {"pdf:MaxPageNumber", "1"},
                       }));

    cad.With([](Model& model) {
        // A failed ASSERT inside the lambda returns from the lambda alone, but it still keeps the
        // index below from reaching into an empty list.
        ASSERT_EQ(model.exports.size(), 1u);
        const kestrocad::ExportCall& call = model.exports[0];
        EXPECT_EQ(call.layerIdentifier, "{MAIN}");
        EXPECT_EQ(call.masterToolSetting, "Die PDF");
        EXPECT_EQ(call.options, 12);
        EXPECT_EQ(call.result, 1);
        EXPECT_EQ(std::filesystem::path(call.file).filename(), "Box - Main - Outside.pdf");
    });
}

TEST_F(KestroCadExport, SeenFromTheOtherFaceTheDesignAndItsCornersAreMirrored)
{
    cad.With([](Model& model) {
        // Changes the face looked at, not the one the design is on: VisibleFace1 turns to foDie
        // while ActualFace1 stays foPrint.
        model.activeDrawing->viewFace = 1;
        model.activeDrawing->cutPalettes = {"Cut", "Perf;Nick"};
    });
    ASSERT_EQ(Export(folder.string() + "/inside.pdf"), 1);
    const ReadBack pdf = Read(folder / "inside.pdf");
    EXPECT_EQ(pdf.xmp.at("pdf:VisibleFace1"), "foDie");
    EXPECT_EQ(pdf.xmp.at("pdf:ActualFace1"), "foPrint");
    // Mirroring negates x, and the two edges trade places so that the left one stays the smaller:
    // 10 to 110 becomes -110 to -10. The y values do not change.
    EXPECT_EQ(pdf.xmp.at("pdf:BottomLeft1"), "(-110 pt, 20 pt)");
    EXPECT_EQ(pdf.xmp.at("pdf:TopRight1"), "(-10 pt, 70 pt)");
    EXPECT_EQ(pdf.xmp.at("pdf:CutPaletteList1"), "Cut;Perf;;Nick") << "a ';' inside a name is doubled";
}

TEST_F(KestroCadExport, TheDesignIsItsCutLinesAndThePageHoldsEveryLine)
{
    // A bleed 6 pt outside the cut rectangle (10, 20) - (110, 70).
    cad.With([](Model& model) {
        model.activeDrawing->activeLayer->entities.push_back(
            cadtest::Line("Bleed", {{4, 14}, {116, 14}, {116, 76}, {4, 76}, {4, 14}}));
    });
    struct Case {
        std::vector<std::string> cutPalettes;
        const char* bottomLeft;
        const char* topRight;
        const char* width;
    };
    // The palettes choose which lines count as the design. With Cut the x range is 10 to 110, so
    // 100 wide; with Bleed it is 4 to 116, so 112. Perf matches no line here, and the design falls
    // back to the extent of all lines.
    for (const Case& c : std::vector<Case>{
             {{"Cut"}, "(10 pt, 20 pt)", "(110 pt, 70 pt)", "100 pt"},
             {{"Perf", "Bleed"}, "(4 pt, 14 pt)", "(116 pt, 76 pt)", "112 pt"},
             {{"Perf"}, "(4 pt, 14 pt)", "(116 pt, 76 pt)", "112 pt"}, // no cut line: every line
         }) {
        SCOPED_TRACE(c.cutPalettes.front());
        // The bleed line stays in the model for all three rounds; the palettes change, and the
        // same file is written again.
        cad.With([&](Model& model) { model.activeDrawing->cutPalettes = c.cutPalettes; });
        ASSERT_EQ(Export(folder.string() + "/bleed.pdf"), 1);
        const ReadBack pdf = Read(folder / "bleed.pdf");
        EXPECT_EQ(pdf.xmp.at("pdf:BottomLeft1"), c.bottomLeft);
        EXPECT_EQ(pdf.xmp.at("pdf:TopRight1"), c.topRight);
        EXPECT_EQ(pdf.xmp.at("pdf:DesignWidth1"), c.width);

        // The page: every line with the margin of 18 pt all round, so the cut lies 6 pt further in.
        sim::DocumentSpec page;
        ASSERT_EQ(sim::ReadPdfDocumentFile(folder / "bleed.pdf", page), kNoErr);
        const AIRealRect& artboard = page.artboards.at(0);
        // In the order left, top, right, bottom. The lines span 112 by 62, and 18 on both sides
        // makes 148 by 98, with the origin at the bottom left. The palettes do not affect it, so
        // the three cases share these numbers.
        EXPECT_EQ((std::vector<AIReal>{artboard.left, artboard.top, artboard.right, artboard.bottom}),
                  (std::vector<AIReal>{0, 98, 148, 0}));
        const auto cut = std::find_if(page.layers.at(0).art.begin(), page.layers.at(0).art.end(),
                                      [](const sim::ArtSpec& art) { return art.strokeSwatch == "Cut"; });
        // Stops before the end iterator would be dereferenced below.
        ASSERT_NE(cut, page.layers.at(0).art.end());
        // The cut starts at 18 + 6 = 24 on both axes and is 100 by 50, so it ends at 124 and 74.
        EXPECT_EQ(
            (std::vector<AIReal>{cut->bounds.left, cut->bounds.top, cut->bounds.right, cut->bounds.bottom}),
            (std::vector<AIReal>{24, 74, 124, 24}));
    }
}

TEST_F(KestroCadExport, AnExportThatCannotWriteAnswersFailureAndLeavesNoFile)
{
    // Here chosen is the result the model is told to give and expected is what the caller gets. A
    // result other than 1 comes back unchanged and no file is written; a chosen 1 turns into 0
    // when the path cannot be written.
    struct Case {
        const char* why;
        std::string path;
        std::int16_t chosen;
        SHORT expected;
    };
    for (const Case& c : std::vector<Case>{
             {"the test chose another result", folder.string() + "\\chosen.pdf", 0, 0},
             {"the test chose 2", folder.string() + "\\two.pdf", 2, 2},
             {"a drive this machine does not have", "C:\\Out\\drive.pdf", 1, 0},
             {"a folder that does not exist", folder.string() + "\\missing\\folder.pdf", 1, 0},
         }) {
        cad.With([&](Model& model) { model.exportResult = c.chosen; });
        EXPECT_EQ(Export(c.path), c.expected) << c.why;
    }
    EXPECT_TRUE(FilesInFolder().empty()) << "no file and no partial file";
    cad.With([](Model& model) {
        // Failed exports are recorded too, one for each case above, with the file left empty
        // because nothing was written.
        ASSERT_EQ(model.exports.size(), 4u);
        for (const kestrocad::ExportCall& call : model.exports) {
            EXPECT_TRUE(call.file.empty()) << call.path;
        }
    });

    CadLayerPtr layer = Connect()->GetActiveDrawing()->GetActiveLayer();
    // Without a setting the call raises a COM error instead of answering 0, so the result is read
    // from the exception.
    EXPECT_EQ(Raised([&] {
                  layer->ExportPdf(_bstr_t(cadtest::Bstr(folder.string() + "/x.pdf"), false), nullptr, 12);
              }),
              E_INVALIDARG)
        << "an export needs a Master Tool Setting";
}

} // namespace
