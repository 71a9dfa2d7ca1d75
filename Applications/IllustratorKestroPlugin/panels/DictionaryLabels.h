// The labels a panel shows: payload items whose values are dictionary texts in the current
// language.
#pragma once

#include <span>
#include <string>

#include "AITypes.h"

struct DictionaryLabel {
    const char* key;
    ai_int32 number; // a DictionaryString number
};

// Appends "<key>text</key>" for each label, in order. Throws what the dictionary throws.
void AppendDictionaryLabels(std::span<const DictionaryLabel> labels, std::string& out);
