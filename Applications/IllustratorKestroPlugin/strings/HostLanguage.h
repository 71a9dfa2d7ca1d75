// The host's user-interface language, read through the AI String Format Utils Suite.
#pragma once

#include <string>

#include "AITypes.h"

// The user-interface locale name, e.g. "de_DE"; empty when the host gives none. The block that the
// host fills is freed through the SP Blocks Suite on every path. [main-thread]
std::string GetHostLocaleName();

// The host's language number for its user-interface locale. Result codes are ignored, as the
// number only selects texts: a query that writes nothing leaves 4, British English. [main-thread]
ai_int32 GetHostLanguage();
