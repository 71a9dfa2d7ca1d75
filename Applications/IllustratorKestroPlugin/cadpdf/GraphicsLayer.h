// The layer that holds a processed Kestro PDF's artwork, found by its localised title. [main-thread]
#pragma once

#include "AITypes.h"

// Makes the Graphics layer the current layer, inserting it below all layers when the document has
// none. 0, or the first failing host call's code. Throws ai::Error when the title cannot be made.
ai_int32 MakeGraphicsLayerCurrent();
