// DesignInfo: the CAD design behind one processed Kestro PDF, read from the document's XMP
// metadata when the record is made, with Live Link's cache of its last placement of the document.
// Created, filled and deleted on the main thread; the Live Link worker reads it and writes the
// placement cache (hasPlacement to placedQuality).
#pragma once

#include <string>
#include <vector>

#include "AITypes.h"

class Converter;

class DesignInfo {
public:
    // Reads the host's current document. Whatever the read throws (XMP_Error for a packet the
    // toolkit cannot parse) leaves the constructor, and no record is made. [main-thread]
    explicit DesignInfo(Converter* converter);

    // Fills the design members from the document's metadata. [main-thread], at construction.
    void LoadFromXmp();
    // "Outside" or "Inside" in the current language; the dictionary's own text. [thread-safe]:
    // the Live Link worker compares faces with it.
    const std::string& GetVisibleFaceName() const;
    // The lengths as the panel shows them; they raise what Converter::Convert raises.
    // [main-thread]: the converter asks the host.
    std::string GetDisplayWidth() const;
    std::string GetDisplayHeight() const;

    // The design, filled at construction and never changed afterwards. The members marked
    // [any-thread] are also read by the Live Link worker; the others only on the main thread.
    std::string projectName;  // [main-thread]
    std::string layerName;    // [main-thread]
    std::string layerGuid;    // [any-thread]: the status poll, the layer search, the 3D refresh
    std::string designWidth;  // [main-thread]
    std::string designHeight; // [main-thread]
    std::string bottomLeft;   // [any-thread]: the placement
    std::string topRight;     // [any-thread]: the placement
    // Dictionary numbers of the faces: DictionaryString::Outside or Inside.
    ai_int32 visibleFace;                 // [any-thread]: the status poll and the placement
    std::vector<std::string> cutPalettes; // [main-thread]: the Update measures these layers
    ai_int32 actualFace;                  // [any-thread]: the placement

    // Live Link's cache of its last placement of the document. [worker-thread]: once the record is
    // made, only the Live Link worker's placement reads and writes it.
    bool hasPlacement = false;
    // Left, right, top, bottom.
    double placement[4] = {0, 0, 0, 0};
    bool hasPlacedQuality = false;
    ai_int32 placedQuality = 0;

    // Lent by the plug-in object, which outlives every record. [main-thread]
    Converter* converter;
};
