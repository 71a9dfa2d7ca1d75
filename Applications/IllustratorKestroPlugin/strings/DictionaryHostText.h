// Host strings made from dictionary texts. The texts are UTF-8 except the registered sign of
// strings 1, 9 and 27, which the dictionary keeps as the single code-page byte 0xAE.
#pragma once

#include <string>
#include <string_view>

#include "AIUnicodeString.h"

// The text as UTF-8: valid UTF-8 sequences stay as they are, and every byte outside one is read in
// the platform code page, so the lone 0xAE becomes the registered sign. [thread-safe]
std::string DictionaryTextToUtf8(std::string_view text);

// A host string that shows every letter of a dictionary text as written, whichever of the two
// encodings a letter is in. Throws ai::Error when the host cannot make it. [main-thread]
ai::UnicodeString MakeHostStringFromDictionaryText(std::string_view text);
