// The host's PDF import: a real file read with qpdf into the document the host builds.
#include <algorithm>
#include <exception>
#include <system_error>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "IllustratorHost/PdfDocumentFile.h"
#include "pdf/PageContent.h"

namespace sim {

namespace {

std::optional<std::string> MetadataOf(QPDF& pdf)
{
    QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
    if (!metadata.isStream()) {
        return std::nullopt;
    }
    const std::shared_ptr<Buffer> data = metadata.getStreamData(qpdf_dl_generalized);
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// The page box in the host's coordinates, top above bottom, whichever corners the file names.
bool ArtboardOf(QPDFPageObjectHelper& page, AIRealRect& artboard)
{
    QPDFObjectHandle box = page.getTrimBox();
    if (!box.isRectangle()) {
        return false;
    }
    const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
    artboard = {std::min(r.llx, r.urx), std::max(r.lly, r.ury), std::max(r.llx, r.urx),
                std::min(r.lly, r.ury)};
    return true;
}

} // namespace

AIErr ReadPdfDocumentFile(const std::filesystem::path& file, DocumentSpec& document)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return kFileNotFoundErr;
    }
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(file.c_str());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        AIRealRect artboard{};
        if (pages.empty() || !ArtboardOf(pages.front(), artboard)) {
            return kBadFileFormatErr;
        }
        PageArt art = ReadPageArt(pages.front());
        DocumentSpec read;
        read.fileFormat = "PDF File Format";
        read.xmp = MetadataOf(pdf);
        read.artboards = {artboard};
        read.swatches = std::move(art.spots);
        std::reverse(art.paths.begin(), art.paths.end()); // the layer lists its art topmost first
        read.layers = {LayerSpec{"Layer 1", std::move(art.paths), {}}};
        document = std::move(read);
        return kNoErr;
    } catch (const std::exception&) {
        return kBadFileFormatErr; // qpdf's errors, and the allocation failures of a huge file
    }
}

} // namespace sim
