// Reorganising a Kestro PDF's single layer of artwork: the Graphics layer, the dieline layer above
// it, and one locked sub-layer of the dieline layer per spot-colour swatch holding the art painted
// with that colour. Free functions on the host's current document. [main-thread]
#pragma once

#include "AITypes.h"

class PluginPreferences;

// 0 when done or when there was nothing to do (not exactly one layer, two swatches or fewer),
// else the first failing host call's code; what was done before it stays done. Throws ai::Error
// when a host string cannot be made or read.
ai_int32 SplitLayersBySpotColour(const PluginPreferences& preferences);

// The layer colour of the spot colour behind a swatch colour; with setColourModel the document
// takes the colour's model (RGB or CMYK). A colour of another kind (Lab) writes nothing: then
// *converted, when asked for, is false.
ai_int32 SpotColourToLayerColour(AIRGBColor& layerColour, const AIColor& colour, bool setColourModel,
                                 bool* converted = nullptr);

// Takes everything inside a compound path out of the set, its member paths and the groups that
// hold them at any depth: they belong to the compound path, move with it, and go when it is
// disposed, so a later walk must never meet them. Linear in the number of objects.
ai_int32 RemoveCompoundPathMembers(AIArtSet artSet);

// Moves the paths, compound paths and text frames of `artSet` painted with the colour into the
// sub-layer, as locked copies on top of its art; every object that moves leaves the set.
ai_int32 MoveArtOfColourToLayer(const AIColor& colour, AIArtSet artSet, AILayerHandle subLayer);
