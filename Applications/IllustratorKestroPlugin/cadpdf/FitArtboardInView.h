// Zooms the current view so the active artboard fits in it. [main-thread]
#pragma once

#include "AITypes.h"

// 0, or the first failing host call's code.
ai_int32 FitArtboardInView();
