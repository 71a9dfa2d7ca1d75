// Text conversions between the plug-in's UTF-8 byte strings and the CAD application's COM strings,
// and the two cleaners for metadata lists and export file names. No state. [thread-safe]: the Live
// Link worker calls the first two.
#pragma once

#include <string>
#include <vector>

#include "OleAuto.h"
#include "base/OwnedBstr.h"

// UTF-8 of a NUL-terminated run of UTF-16 units; null is COM's empty string. Each unit is encoded on
// its own, so a surrogate pair becomes two three-byte sequences. Never fails.
std::string WideToUtf8(const OLECHAR* text);

// A new COM string; a holder that takes it over without copying gets it by release(). Undoes
// WideToUtf8 exactly; cut at the first NUL. Throws std::range_error("bad conversion") for bytes
// that are not such UTF-8.
OwnedBstr Utf8ToBstr(const std::string& text);

// The names of a ";"-separated list, where ";;" stands for a ";" inside a name and a single trailing
// ";" is dropped. Never fails.
std::vector<std::string> SplitSemicolonList(const std::string& text);

// The text with each character that Windows forbids in a file name replaced by "_". Never fails.
std::string MakeValidFileName(const std::string& text);
