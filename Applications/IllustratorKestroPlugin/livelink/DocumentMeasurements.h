// What Update measures of the host's current document, on the main thread, for the placement that
// the Live Link worker makes afterwards.
#pragma once

#include <string>
#include <vector>

#include "AITypes.h"

struct DocumentMeasurements {
    // The union of the art bounds of the layers titled by the cut palettes; all 0 without any.
    AIRealRect cutLayerBounds{};
    // The active artboard, as the host gives it.
    AIRealRect artboardBounds{};
    // The full path of the document's file, UTF-8.
    std::string documentPath;
};

// Measures the current document. A cut palette whose string, layer, art or bounds cannot be had is
// skipped. The first failing artboard or file call ends the measuring with its host code; 0 when
// everything was measured. Every host object made is given back on every path. [main-thread]
AIErr MeasureCurrentDocument(const std::vector<std::string>& cutPalettes, DocumentMeasurements& measured);
