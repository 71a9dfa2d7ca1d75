// The plug-in's embedded dictionary text: one XML text holding every user-visible string in each
// locale. Its bytes are UTF-8 except the registered sign, stored as the single byte 0xAE.
#pragma once

#include <string_view>

// The whole text; the bytes live in the library for the life of the process. [thread-safe]
std::string_view DictionaryXmlText();
