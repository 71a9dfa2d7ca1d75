// What the host's PDF import takes from a page's content: the paths painted in spot colours.
#pragma once

#include <vector>

#include <qpdf/QPDFPageObjectHelper.hh>

#include "IllustratorHost/Host.h"

namespace sim {

struct PageArt {
    // The page's Separation colour spaces that make spot colours, once per colourant: in the order
    // the content first sets them, then the ones it never sets in the order of their resource names.
    std::vector<SwatchSpec> spots;
    // Each path painted in a spot colour, as path art filled and stroked with the spot colours it
    // was painted in (paint in another colour space is left out), in paint order, bottom first.
    std::vector<ArtSpec> paths;
};

// Reads the page's content streams. Paths are taken in page coordinates: their points go through
// the transformation that cm and the q/Q stack set up.
PageArt ReadPageArt(QPDFPageObjectHelper page);

} // namespace sim
