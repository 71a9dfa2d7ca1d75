// The geometry of path outlines.
#pragma once

#include <vector>

#include "IllustratorHost/Host.h"

namespace sim {

// The smallest rectangle that holds the outline, curves included (not their control points), top
// above bottom; all 0 for an empty outline.
AIRealRect OutlineBounds(const std::vector<PathSegment>& outline);

} // namespace sim
