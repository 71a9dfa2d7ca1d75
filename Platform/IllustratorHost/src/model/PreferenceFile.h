// The preference file: a header line, then one line per value:
//   <kind>\t<prefix>\t<key>\t<value>
// kind is "b" (boolean), "i" (integer) or "s" (string); integers are decimal. Every field escapes
// the backslash as "\\" and every byte below 0x20 and 0x7F as "\xHH", so any byte string, tabs,
// line breaks and NULs included, survives the round trip.
#pragma once

#include <filesystem>

#include "model/PreferenceStore.h"

namespace sim {

// A missing file reads as empty; a line that does not parse is skipped.
PreferenceMap ReadPreferenceFile(const std::filesystem::path& file);
// Writes through a temporary file renamed over the old one, so a failed write keeps the old file.
bool WritePreferenceFile(const std::filesystem::path& file, const PreferenceMap& values);

std::string EscapePreferenceField(const std::string& raw);
// False for a malformed escape.
bool UnescapePreferenceField(const std::string& escaped, std::string& raw);

} // namespace sim
