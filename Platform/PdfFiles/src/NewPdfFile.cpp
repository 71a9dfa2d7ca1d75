/*
 * Builds a PDF in memory, writes it beside its target and renames it into place, cleaning up after
 * a failure.
 */
#include "PdfFiles/NewPdfFile.h"

#include <exception>
#include <system_error>

#include <qpdf/QPDFWriter.hh>

namespace pdffiles {

bool WriteNewPdf(const std::filesystem::path& file, const std::function<void(QPDF&)>& build)
{
    std::filesystem::path partial = file;
    partial += ".partial";
    std::error_code ignored;
    try {
        QPDF pdf;
        pdf.emptyPDF();
        build(pdf);
        QPDFWriter writer(pdf, partial.c_str());
        // The file's ID is derived from its content, so equal documents give equal files.
        writer.setDeterministicID(true);
        writer.write();
    } catch (const std::exception&) {
        std::filesystem::remove(partial, ignored);
        return false;
    }
    std::error_code renamed;
    std::filesystem::rename(partial, file, renamed);
    if (renamed) {
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

} // namespace pdffiles
