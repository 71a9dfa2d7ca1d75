// The Live Link part of the demo session that connects: the simulated Kestro CAD runs a drawing
// whose active layer is the processed document's; the user opens the Live Link panel and connects
// (first to a CAD too old for Live Link), and the panel's state follows the CAD as the user changes
// its active layer and face. The link stays connected.
#pragma once

#include "IllustratorHost/Host.h"
#include "KestroCAD/KestroCad.h"
#include "PlugPlugSim/Bridge.h"

// The CAD runs already, at version 11.1.1.0, its active drawing on the document's layer and face.
void RunLiveLinkSession(sim::Host& host, plugplugsim::Bridge& bridge, kestrocad::KestroCad& cad);
