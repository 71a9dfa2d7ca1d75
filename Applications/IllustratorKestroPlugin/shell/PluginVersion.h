// The plug-in's version and its place in the About text.
#pragma once

#include <string>

inline constexpr char kPluginVersion[] = "2.1.3.0";

// Replaces the first "%1" of the text by the plug-in version; later ones, and a text without one,
// stay as they are.
void ReplaceVersionPlaceholder(std::string& text);
