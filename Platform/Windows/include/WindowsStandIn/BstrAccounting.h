// Test-side books of the COM string stand-in: what the code under test still holds. Not part of the
// platform's interface; product code never includes this. [thread-safe]
#pragma once

#include "WTypes.h"

namespace winsim {

// COM strings allocated and not yet freed.
DECLSPEC_IMPORT int LiveBstrCount();
// SysFreeString calls with a pointer that is not a live COM string (a double free, or a pointer that
// never came from SysAllocString). Such calls are counted and otherwise ignored, where the real OS
// would corrupt its heap.
DECLSPEC_IMPORT int ForeignBstrFrees();

} // namespace winsim
