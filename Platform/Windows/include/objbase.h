// COM's base header; the declarations live in combaseapi.h.
#pragma once

#include "combaseapi.h"
