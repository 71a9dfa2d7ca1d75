// Test-side books of the library loader stand-in. Not part of the platform's interface; product
// code never includes this. [thread-safe]
#pragma once

#include "WTypes.h"

namespace winsim {

// References taken by LoadLibraryW and not yet given back with FreeLibrary, over all libraries.
DECLSPEC_IMPORT int LiveLibraryHandles();
// FreeLibrary calls with a handle that held no reference; counted and otherwise ignored.
DECLSPEC_IMPORT int ForeignLibraryFrees();

} // namespace winsim
