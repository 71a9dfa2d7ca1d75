// The round trip of a design through the connected Live Link, as the user goes through it: Open in
// the panel has Kestro CAD export its active layer into the working directory and the host open the
// file; a move of the design and a save place it back into the drawing by auto-update; a save with
// nothing moved; a change of graphic quality and a save; and Update in the panel with no Kestro PDF
// current.
#pragma once

#include "IllustratorHost/Host.h"
#include "KestroCAD/KestroCad.h"
#include "PlugPlugSim/Bridge.h"
#include "WorkingFolder.h"

// The link is connected and the CAD's active layer is not open in the host yet.
void RunRoundTrip(sim::Host& host, plugplugsim::Bridge& bridge, kestrocad::KestroCad& cad,
                  const WorkingFolder& folder);
