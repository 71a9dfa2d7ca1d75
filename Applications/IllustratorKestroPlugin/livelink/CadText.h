// Texts for the CAD: the plug-in's UTF-8 made a COM string, owned by the _bstr_t that the call
// takes and freed once the call has returned. Throws std::range_error for bytes that are not UTF-8.
// [worker-thread]
#pragma once

#include <string>

#include "base/TextConversions.h"
#include "comdef.h"

inline _bstr_t CadText(const std::string& utf8)
{
    return _bstr_t(Utf8ToBstr(utf8).release(), false);
}
