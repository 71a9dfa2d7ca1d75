// The server's texts as UTF-16, and the names of its interfaces.
#pragma once

#include <string>
#include <string_view>

#include "guiddef.h"

namespace kestrocad::detail {

// A byte that does not belong to a well-formed sequence becomes U+FFFD.
std::u16string FromUtf8(std::string_view bytes);

// "CadLayer" for IID_CadLayer; the id in registry form for an interface the server does not know.
std::string InterfaceNameOf(REFIID iid);

} // namespace kestrocad::detail
