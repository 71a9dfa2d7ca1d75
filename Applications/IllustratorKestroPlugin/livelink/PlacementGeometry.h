// The arithmetic of placing a saved document back into the CAD drawing: the design's corners read
// from the texts its metadata holds, and the rectangle the graphic goes into, mirrored when the
// document shows the design from its other face. No state. [thread-safe]
#pragma once

#include <string>

#include "AITypes.h"

struct CornerPoint {
    double x = 0;
    double y = 0;
};

// A corner as the CAD writes it: one opening character, x, "pt,", y and "pt)", for example
// "(1,234.5 pt, 67.25 pt)". Each number may carry ',' as thousands separators and white space
// before it; what follows the longest number is ignored. Throws std::invalid_argument for a text
// without both markers in that order or a part without a number, std::out_of_range for a number
// beyond a double.
CornerPoint ParseCorner(const std::string& text);

// In the CAD drawing's points.
struct PlacementRectangle {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    double width = 0;
    double height = 0;
};

// The artboard's offset from the cut layers' art, added to the design's corners. When the faces do
// not agree the rectangle is mirrored about the drawing's vertical axis: left becomes -right, and
// width and right keep their values.
PlacementRectangle PlacementOf(const AIRealRect& artboard, const AIRealRect& cut, CornerPoint bottomLeft,
                               CornerPoint topRight, bool facesAgree);
