// The faces of a design as the Live Link shows and compares them: the dictionary's "Outside" and
// "Inside" in the current language. [thread-safe]: the dictionary is only read once built.
#pragma once

#include <string>

class DesignInfo;

const std::string& FaceText(bool outside);
// Both texts come from the one dictionary in one language, so these hold exactly when the
// record's face is the outside one.
bool ShowsOutside(const DesignInfo& record);
bool IsActuallyOutside(const DesignInfo& record);
