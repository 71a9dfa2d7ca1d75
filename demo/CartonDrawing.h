// The drawing that the simulated Kestro CAD runs for the demo.
#pragma once

#include <string>

#include "KestroCAD/Model.h"

// The export Master Tool Setting the user names in the Preferences dialog.
inline constexpr char kExportSetting[] = "PDF Export";

// Kestro CAD 11.1.1.0 with a database that holds the import/export Master Tool Setting
// kExportSetting, and the active drawing "Carton 12", seen from inside or outside. Its active layer
// "Main" is the CAD layer `layerIdentifier`: a cut rectangle, two creases, a bleed outside the cut,
// and two graphic entities placed before: one shown on both sides, one on its outside only. "Lid"
// holds a cut line of its own, and the 3D layer "3D View" holds a reference to each of them. A
// graphic is added only from a file that is there.
kestrocad::Model CartonDrawing(const std::string& layerIdentifier, bool seenFromInside);
