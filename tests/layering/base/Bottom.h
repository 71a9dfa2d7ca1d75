// The bottom: a name beside it that is not there is not the one in shell/, and a path that leaves
// the plug-in is not the plug-in's; the relative path up to shell/ is.
#pragma once

#include "../../outside/Thing.h"
#include "../shell/Beside.h"
#include "Plugin.h"
