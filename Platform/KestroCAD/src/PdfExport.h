// The CAD's PDF export: a real one-page Kestro PDF of one layer.
#pragma once

#include <filesystem>

#include "KestroCAD/Model.h"

namespace kestrocad::detail {

// Writes the layer at file: each entity's path stroked in a Separation colour named after its line
// kind, on a page that holds them all with a margin, and the XMP packet that makes it a Kestro PDF,
// with the design's properties taken from the drawing and the layer and the face as the drawing's
// view shows it. The design's size and corners are those of the lines of the cut palettes. Seen from the
// other face than the design's own, the drawing is mirrored, and so are the corners. The file is written
// beside its place under another name and then renamed, so a failure leaves no half-written file. False when
// it cannot be written.
bool WritePdf(const std::filesystem::path& file, const Layer& layer, const Drawing& drawing);

} // namespace kestrocad::detail
