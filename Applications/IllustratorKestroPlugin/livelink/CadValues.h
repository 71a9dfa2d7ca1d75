// Values whose meaning only the CAD knows, as more than one Live Link operation compares them.
#pragma once

#include "OleAuto.h"

namespace cadvalues {

// The type text of a 3D layer, compared whole and case-sensitively.
inline constexpr char kThreeDimensionalType[] = "THREE_D";
// The drawing view's face value when the drawing is seen from outside.
inline constexpr LONG kOutsideFace = 0;
// A 3D content of this kind refers to a layer.
inline constexpr LONG kLayerReferenceKind = 0;

} // namespace cadvalues
