// The platform code page of the production host (64-bit Windows, Western European): Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace sim {

// Every byte maps; the five bytes Windows-1252 leaves undefined map to the C1 control of the same
// value, as Windows converts them.
std::u16string DecodeWindows1252(std::string_view bytes);

// A character the code page cannot hold becomes '?' (one per character, surrogate pairs included).
std::string EncodeWindows1252(std::u16string_view text);

} // namespace sim
