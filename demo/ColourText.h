// Layer colours as a person reads them.
#pragma once

#include <string>

#include "AITypes.h"

// The colour in 8-bit hex with the nearest of a few everyday names, e.g. "#FF00FF (magenta)". The
// host keeps layer colours in 16-bit steps; each is rounded to the nearest 8-bit step.
std::string ColourText(const AIRGBColor& colour);
