// Below shell/: reaches down relative to itself, and up to shell/ in angle brackets.
#pragma once

#include "../cadpdf/Middle.h"

#include <shell/Plugin.h>
