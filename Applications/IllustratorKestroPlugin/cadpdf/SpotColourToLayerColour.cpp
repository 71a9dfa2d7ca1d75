/*
 * Looks up the custom colour behind a swatch colour and writes it as a 16-bit RGB layer colour,
 * directly from three components or by a simple conversion from four.
 */
#include "cadpdf/LayersBySpotColour.h"

#include "base/Suites.h"

namespace {

// Truncated toward zero, as the host's layer colours are whole 16-bit steps.
ai_uint16 Component(double fraction)
{
    // The fraction must lie in 0 to 1, since a larger product would not fit the type: 0.5 gives
    // 32767 and 1.0 gives 65535.
    return static_cast<ai_uint16>(fraction * 65535.0);
}

} // namespace

ai_int32 SpotColourToLayerColour(AIRGBColor& layerColour, const AIColor& colour, bool setColourModel,
                                 bool* converted)
{
    // Cleared before the lookup, so a failed call also reports false.
    if (converted != nullptr) {
        *converted = false;
    }
    AICustomColor spot{};
    // Reads the custom-colour member of the union, so the caller must have checked that the kind
    // is kCustomColor.
    if (const ai_int32 result = sAICustomColor->GetCustomColor(colour.c.c.color, &spot); result != kNoErr) {
        return result;
    }
    // The tint plays no part: a layer shows the full spot colour.
    switch (spot.kind) {
    case kCustomThreeColor:
        layerColour.red = Component(spot.c.rgb.red);
        layerColour.green = Component(spot.c.rgb.green);
        layerColour.blue = Component(spot.c.rgb.blue);
        if (setColourModel) {
            sAIDocument->SetDocumentColorModel(kDocRGBColor);
        }
        break;
    case kCustomFourColor: {
        // Black scales down what each ink leaves: cyan 0.5 with black 0.5 gives red 0.25, stored
        // as 16383.
        const double white = 1.0 - spot.c.f.black;
        layerColour.red = Component((1.0 - spot.c.f.cyan) * white);
        layerColour.green = Component((1.0 - spot.c.f.magenta) * white);
        layerColour.blue = Component((1.0 - spot.c.f.yellow) * white);
        if (setColourModel) {
            sAIDocument->SetDocumentColorModel(kDocCMYKColor);
        }
        break;
    }
    default:
        return kNoErr;
    }
    if (converted != nullptr) {
        *converted = true;
    }
    return kNoErr;
}
