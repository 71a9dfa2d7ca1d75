// UTF-16 as this machine's UTF-8, for the stand-ins that take a Windows text to the file system or
// compare it. Not part of the platform's interface; product code never includes this. [thread-safe]
#pragma once

#include <optional>
#include <string>

#include "WTypes.h"

namespace winsim {

// The UTF-8 of the NUL-terminated text, surrogate pairs combined; none for an unpaired surrogate,
// which no file name or setting name here can hold.
DECLSPEC_IMPORT std::optional<std::string> Utf8OfUtf16(const OLECHAR* text);

} // namespace winsim
