// The Live Link's shared values: the connection state the panel shows, why it is waiting, what the
// status poll found, and the requests the main thread hands to the worker. All are 32-bit signed
// integers, as the panel receives the state and the wait reason.
#pragma once

#include "AITypes.h"

enum class LiveLinkState : ai_int32 {
    // no CAD application object
    Disconnected = 0,
    // connected, but the current document does not show the CAD's active layer and face, or that is
    // not yet known
    Waiting = 1,
    // connected, and the current document shows the CAD's active layer and face, or that layer has
    // just been exported
    Connected = 2,
};

// Written by the status poll; the panel shows its message after the Waiting text.
enum class LiveLinkWaitReason : ai_int32 {
    None = 0,
    NoActiveKestroPDF = 1,
    NoActiveLayerInKestro = 2,
    LayerDoesNotMatchPDF = 3,
    NoActiveDrawingInKestro = 4,
    FaceDoesNotMatchPDF = 5,
    NoActiveDatabaseInKestro = 6,
};

// Which open document, if any, shows the CAD's active layer.
enum class LiveLinkLayerMatch : ai_int32 {
    None = 0,
    // the current document: the same layer identifier and side, or, for a 3D layer, a layer its 3D
    // contents refer to
    CurrentDocument = 1,
    // another open document, and the current one does not
    OtherDocument = 2,
};

// The one request slot between the main thread and the worker.
enum class LiveLinkRequest : ai_int32 {
    // nothing pending: the worker makes its idle step
    None = 0,
    Connect = 1,
    ExportActiveLayer = 2,
    FindDocumentLayer = 3,
    // the update sequence; the poster does not wait for it
    UpdateGraphic = 4,
    // the poster joins the worker
    Quit = 5,
    PollStatus = 6,
};
