// A COM string owned by the plug-in, freed with SysFreeString when its owner goes. [thread-safe]:
// the Live Link worker makes and frees COM strings.
#pragma once

#include <memory>

#include "OleAuto.h"

struct BstrFree {
    void operator()(BSTR text) const noexcept { SysFreeString(text); }
};

using OwnedBstr = std::unique_ptr<OLECHAR, BstrFree>;
