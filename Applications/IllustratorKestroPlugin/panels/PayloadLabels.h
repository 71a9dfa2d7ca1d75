// The labels a panel shows: dictionary texts in the host's language, each under its payload key.
#pragma once

#include <span>
#include <string>

#include "AITypes.h"

struct PayloadLabel {
    const char* key;
    ai_int32 number; // of the dictionary string
};

// Appends one item per label, in order. Throws what StringDictionary::GetString throws.
// [thread-safe]: the Live Link worker refreshes its panel.
void AppendLabels(std::span<const PayloadLabel> labels, std::string& out);
