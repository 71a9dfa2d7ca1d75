// The CAD's active database, its active drawing and that drawing's active layer, as the export and
// the layer search ask for them: in that order, the first that is missing ending the asking with
// its code. [worker-thread]
#pragma once

#include "livelink/CadAutomation.h"
#include "livelink/LiveLinkError.h"

struct ActiveCadLayer {
    CadDatabasePtr database;
    CadDrawingPtr drawing;
    CadLayerPtr layer;
    // NoActiveDatabase, NoActiveDrawing or NoActiveLayer; None when all three are there.
    LiveLinkError missing = LiveLinkError::None;
};

// Raises _com_error for a failed call, E_POINTER without an application.
ActiveCadLayer AskActiveLayer(const CadApplicationPtr& application);
