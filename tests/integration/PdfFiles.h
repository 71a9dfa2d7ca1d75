// PDF files built with qpdf, as the CAD's export and other writers make them, for the tests that
// have the host read real files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace kestro {

// A Separation colour space of a page's resources; with a program, its tint transform is a stream.
struct SeparationFixture {
    std::string resource = "/CS0";
    std::string colourant = "Cut";
    std::string alternate = "/DeviceCMYK";
    std::string function = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 1 0] /N 1 >>";
    std::string program;
};

// A spot colour with a CMYK alternate, as the CAD writes them: a Type 2 tint transform from no ink
// to the CMYK components given as PDF text, e.g. "0 1 1 0".
inline SeparationFixture CmykSpot(std::string resource, std::string colourant, const std::string& cmyk)
{
    return {std::move(resource), std::move(colourant), "/DeviceCMYK",
            "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [" + cmyk + "] /N 1 >>", ""};
}

struct PageFixture {
    std::vector<SeparationFixture> separations = {SeparationFixture{}};
    std::string otherColourSpaces; // more entries of the /ColorSpace dictionary, as PDF text
    std::string content;
    std::string boxes = "/MediaBox [0 0 600 400]";
};

// The CAD's export of a layer: one Separation per line kind, a translation to an 18 pt margin, and
// each entity a stroked polyline: an outline and a tab in "Cut", a fold in "Crease".
inline PageFixture CadExportPage()
{
    PageFixture page;
    page.separations = {CmykSpot("/CS0", "Cut", "0 1 1 0"), CmykSpot("/CS1", "Crease", "1 1 0 0")};
    page.content = "q 1 0 0 1 18 18 cm 1 w\n"
                   "/CS0 CS 1 SCN 0 0 m 400 0 l 400 300 l 0 300 l 0 0 l S\n"
                   "/CS1 CS 1 SCN 0 150 m 400 150 l S\n"
                   "/CS0 CS 1 SCN 100 0 m 100 -10 l S\n"
                   "Q\n";
    page.boxes = "/MediaBox [0 0 436 336]";
    return page;
}

// Writes the pages with qpdf, each Separation and tint transform an indirect object as the CAD
// writes them, and the packet as the catalog's /Metadata stream.
inline void WritePdf(const std::filesystem::path& file, const std::vector<PageFixture>& pages,
                     const std::optional<std::string>& xmp = std::nullopt)
{
    QPDF pdf;
    pdf.emptyPDF();
    for (const PageFixture& fixture : pages) {
        QPDFObjectHandle spaces = QPDFObjectHandle::parse("<< " + fixture.otherColourSpaces + " >>");
        for (const SeparationFixture& separation : fixture.separations) {
            QPDFObjectHandle function = QPDFObjectHandle::parse(separation.function);
            if (!separation.program.empty()) {
                QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, separation.program);
                for (const std::string& key : function.getKeys()) {
                    stream.getDict().replaceKey(key, function.getKey(key));
                }
                function = stream;
            }
            QPDFObjectHandle space = QPDFObjectHandle::newArray();
            space.appendItem(QPDFObjectHandle::newName("/Separation"));
            space.appendItem(QPDFObjectHandle::newName("/" + separation.colourant));
            space.appendItem(QPDFObjectHandle::parse(separation.alternate));
            space.appendItem(pdf.makeIndirectObject(function));
            spaces.replaceKey(separation.resource, pdf.makeIndirectObject(space));
        }
        QPDFObjectHandle page =
            pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page " + fixture.boxes + " >>"));
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/ColorSpace", spaces);
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, fixture.content));
        QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
    }
    if (xmp) {
        QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&pdf, *xmp);
        metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        pdf.getRoot().replaceKey("/Metadata", metadata);
    }
    QPDFWriter writer(pdf, file.c_str());
    writer.write();
}

} // namespace kestro
