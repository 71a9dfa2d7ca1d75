// The host's documents and the host objects that belong to document work (art sets, artboard
// lists and property records). No document is open: the host answers every question about the
// current document as a host without documents does.
#pragma once

#include <vector>

#include "AITypes.h"
#include "HandleTable.h"

namespace sim {

struct ArtSetRecord {
    std::vector<AIArtHandle> art;
};

struct ArtboardPropertiesRecord {
    AIRealRect bounds{};
};

struct ArtboardListRecord {};

class DocumentModel {
public:
    HandleTable<AIArtSet, ArtSetRecord> artSets;
    HandleTable<AIArtboardPropertiesHandle, ArtboardPropertiesRecord> artboardProperties;
    HandleTable<AIArtboardListHandle, ArtboardListRecord> artboardLists;
};

} // namespace sim
