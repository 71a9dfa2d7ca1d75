// UTF-8 and UTF-16 for the texts crossing the server's interface, and the names of its interfaces.
#pragma once

#include <string>
#include <string_view>

#include "guiddef.h"

namespace kestrocad::detail {

// A byte that does not belong to a well-formed sequence becomes U+FFFD.
std::u16string FromUtf8(std::string_view bytes);
// Surrogate pairs become one four-byte sequence; a lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view units);

// "CadLayer" for IID_CadLayer; the id in registry form for an interface the server does not know.
std::string InterfaceNameOf(REFIID iid);

} // namespace kestrocad::detail
