/*
 * Puts the version into a text in place.
 */
#include "shell/PluginVersion.h"

void ReplaceVersionPlaceholder(std::string& text)
{
    static constexpr char kPlaceholder[] = "%1";
    if (const auto at = text.find(kPlaceholder); at != std::string::npos) {
        // sizeof counts the NUL, so 3 - 1 = 2 characters go.
        text.replace(at, sizeof(kPlaceholder) - 1, kPluginVersion);
    }
}
