// Below panels/: reaches up from the plug-in's root and relative to itself.
#pragma once

#include "../panels/Panel.h"
#include "shell/Plugin.h"
