// Reading values back out of an incoming event's tagged text. Only the first opening tag and the
// first closing tag of a key count, wherever they stand; the root element is not looked at.
// Arguments are NUL-terminated texts.
#pragma once

#include <string>

#include "AITypes.h"

// The text between the first "<key>" and the first "</key>"; empty when either is missing or the
// closing tag does not come after the opening one.
std::string ExtractTaggedValue(const char* payload, const char* key);
std::string GetTaggedValue(const char* payload, const char* key);
// True exactly when the value is "true".
bool GetTaggedBool(const char* payload, const char* key);
// The value as a signed decimal 32-bit number: leading white space and one sign are taken, then the
// digits; anything after them is ignored. Throws std::invalid_argument when no digits stand there
// and std::out_of_range beyond 32 bits.
ai_int32 GetTaggedInt(const char* payload, const char* key);
