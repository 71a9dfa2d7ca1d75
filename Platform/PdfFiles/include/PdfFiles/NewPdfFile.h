// A new PDF file written with qpdf, whole or not at all.
#pragma once

#include <filesystem>
#include <functional>

#include <qpdf/QPDF.hh>

namespace pdffiles {

// Writes the PDF that `build` makes of an empty one to a temporary file beside `file`, then renames
// it over `file`, so a failure leaves whatever was there before. False when `build` throws or the
// file cannot be written.
bool WriteNewPdf(const std::filesystem::path& file, const std::function<void(QPDF&)>& build);

} // namespace pdffiles
