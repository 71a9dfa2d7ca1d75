// Real PDF files as the simulated host's PDF import reads them and its save writes them.
//
// Reading takes the first page (a multi-page file opens as its first page; the plug-in learns the
// page count from the XMP packet, which is kept as the file has it), the catalog's /Metadata stream
// as the XMP packet, the page's TrimBox (falling back to its CropBox, then its MediaBox) as the one
// artboard, every Separation colour space of the page's resources as a spot swatch with its
// alternate colour at full tint (in the order the content first sets them), and every path the
// content paints in one of them as path art of a single layer, with its outline and bounds in page
// coordinates. What is read of the content: paths (m l c v y h re), their painting (S s f F f* B B*
// b b* n), the colour spaces set for stroke and fill (CS cs, and G g RG rg K k for device colours),
// cm with q and Q. A path painted at a tint reads as painted in the full spot colour. Not read: text,
// images, shadings, form XObjects, and paths painted only in other colour spaces.
//
// Writing makes a one-page file: the active artboard as the MediaBox, every spot swatch as a
// Separation colour space (alternate colour at full tint, a Type 2 tint transform), and the art of
// all layers flattened into one content stream in paint order: each path in its swatches' colours
// (a process swatch as its device colour), the member paths of a compound path that are painted
// alike as one path. Text, placed and raster art and unpainted paths are not written. The XMP
// packet becomes the catalog's /Metadata stream.
#pragma once

#include <filesystem>

#include "AITypes.h"
#include "IllustratorHost/Host.h"

namespace sim {

// The document the host's import makes of the file. kFileNotFoundErr when there is no file at the
// path, kBadFileFormatErr when the file is not a PDF with a page that this host can read; the
// document is left as it was then.
AIErr ReadPdfDocumentFile(const std::filesystem::path& file, DocumentSpec& document);

// Writes the document to the file, through a temporary file in the same folder that is renamed
// over it, so a failed write leaves whatever was there before. kCantHappenErr when it cannot be
// written (no such folder, a swatch the art names that the document lacks, a coordinate that is
// not a finite number, no artboard).
AIErr WritePdfDocumentFile(const std::filesystem::path& file, const DocumentSpec& document);

} // namespace sim
