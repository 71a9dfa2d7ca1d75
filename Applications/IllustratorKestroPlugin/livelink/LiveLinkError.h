// LiveLinkError: how a Live Link operation ended, 0 for success or one of seventeen failures, each
// shown to the user as one localised alert. The worker never shows anything: its operations hand
// their code to the main-thread operation that waits for them, which reports it once, at its end.
#pragma once

#include "AITypes.h"

enum class LiveLinkError : ai_int32 {
    None = 0,
    ExportFailedForUnknownReason = 1,
    NoWorkingDirSpecified = 2,
    ExportMTSIsNotPDF = 3,
    CouldNotFindExportMTS = 4,
    ActiveLayerIs3D = 5,
    NoActiveDrawing = 6,
    NoActiveDatabase = 7,
    NoActiveLiveLink = 8,
    CurrentDocumentIsNotKestroPDF = 9,
    CouldNotEstablishLiveLink = 10,
    NoActiveLayer = 11,
    CouldNotFindRelevantLayer = 12,
    IncompatibleLiveLinkKestroVersion = 13,
    DocumentAlreadyOpen = 14,
    FailedToOpenDocument = 15,
    ErrorInIllustratorSDK = 16,
    LayerHasNoEntities = 17,
};

// Shows the code's message in the host's language as a host error alert. ErrorInIllustratorSDK
// appends " - " and hostError in decimal; every other code ignores hostError. A code outside 1 to 17
// shows nothing and calls nothing of the host. Throws ai::Error when the host cannot make the
// string. [main-thread], with LiveLink::mutex released: the alert runs the host's event loop.
void ReportLiveLinkError(LiveLinkError code, ai_int32 hostError);
