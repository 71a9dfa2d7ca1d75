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
    // toolkit cannot parse) leaves the constructor, and no record is made.
    explicit DesignInfo(Converter* converter);

    // Fills the design members from the document's metadata.
    void LoadFromXmp();
    // "Outside" or "Inside" in the current language; the dictionary's own text.
    const std::string& GetVisibleFaceName() const;
    // The lengths as the panel shows them; they raise what Converter::Convert raises.
    std::string GetDisplayWidth() const;
    std::string GetDisplayHeight() const;

    std::string projectName;
    std::string layerName;
    std::string layerGuid;
    std::string designWidth;
    std::string designHeight;
    std::string bottomLeft;
    std::string topRight;
    // Dictionary numbers of the faces: DictionaryString::Outside or Inside.
    ai_int32 visibleFace;
    std::vector<std::string> cutPalettes;
    ai_int32 actualFace;
    bool hasPlacement = false;
    // Live Link's last placement: left, right, top, bottom.
    double placement[4] = {0, 0, 0, 0};
    bool hasPlacedQuality = false;
    ai_int32 placedQuality = 0;
    // Lent by the plug-in object, which outlives every record.
    Converter* converter;
};
