// The Live Link part of the demo session: the simulated Kestro CAD runs a drawing whose active
// layer is the processed document's; the user opens the Live Link panel, connects (first to a CAD
// too old for Live Link), and the panel's state follows the CAD until the user disconnects.
#pragma once

#include "IllustratorHost/Host.h"
#include "KestroCAD/KestroCad.h"
#include "PlugPlugSim/Bridge.h"

// The CAD's drawing shows `layerIdentifier` seen from the side the document shows. Returns whether
// everything the CAD handed out was given back.
bool RunLiveLinkSession(sim::Host& host, plugplugsim::Bridge& bridge, kestrocad::KestroCad& cad,
                        const std::string& layerIdentifier, bool seenFromInside);
