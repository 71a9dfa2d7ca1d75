/*
 * Scales each 16-bit channel to 8 bits, then searches a fixed table for the entry at the smallest
 * squared RGB distance, and joins both results into one text.
 */
#include "ColourText.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

struct NamedColour {
    const char* name;
    int red, green, blue;
};

// Spread over the colour cube so that the nearest name is one a reader would agree with; the host's
// default layer colour (#4F80FF) reads as light blue.
constexpr NamedColour kNames[] = {
    {"black", 0x00, 0x00, 0x00},   {"grey", 0x80, 0x80, 0x80},   {"white", 0xFF, 0xFF, 0xFF},
    {"red", 0xFF, 0x00, 0x00},     {"orange", 0xFF, 0x80, 0x00}, {"yellow", 0xFF, 0xFF, 0x00},
    {"brown", 0x80, 0x40, 0x00},   {"green", 0x00, 0xFF, 0x00},  {"dark green", 0x00, 0x80, 0x00},
    {"cyan", 0x00, 0xFF, 0xFF},    {"azure", 0x00, 0x80, 0xFF},  {"light blue", 0x80, 0xA0, 0xFF},
    {"blue", 0x00, 0x00, 0xFF},    {"navy", 0x00, 0x00, 0x80},   {"violet", 0x80, 0x00, 0xFF},
    {"magenta", 0xFF, 0x00, 0xFF}, {"pink", 0xFF, 0x80, 0xC0},   {"purple", 0x80, 0x00, 0x80},
};

// 257 is 65535 / 255, so the ends map exactly: 65535 gives 255, 0 gives 0, and 32896 gives 128.
int EightBit(ai_uint16 component)
{
    return static_cast<int>(std::lround(component / 257.0));
}

} // namespace

std::string ColourText(const AIRGBColor& colour)
{
    const int red = EightBit(colour.red);
    const int green = EightBit(colour.green);
    const int blue = EightBit(colour.blue);
    const char* nearest = kNames[0].name;
    int best = std::numeric_limits<int>::max();
    for (const NamedColour& named : kNames) {
        const int distance = (red - named.red) * (red - named.red) +
                             (green - named.green) * (green - named.green) +
                             (blue - named.blue) * (blue - named.blue);
        // The strict comparison lets the earlier table entry win a tie, so the order of kNames
        // matters.
        if (distance < best) {
            best = distance;
            nearest = named.name;
        }
    }
    // The longest names have 10 characters, which makes 20 with the hex digits and brackets;
    // snprintf would cut a name that no longer fits.
    char text[32];
    std::snprintf(text, sizeof text, "#%02X%02X%02X (%s)", red, green, blue, nearest);
    return text;
}
