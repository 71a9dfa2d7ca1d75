#include "livelink/DocumentMeasurements.h"

#include "AIUnicodeString.h"
#include "base/DocumentObjects.h"
#include "base/ResultSteps.h"
#include "base/ScopedFilePath.h"
#include "base/Suites.h"

namespace {

// The art-bounds flags the cut layers are measured with.
constexpr ai_int32 kCutBoundsFlags = 2;

// The art bounds of the layer titled so; none when its string, layer, art or bounds cannot be had.
bool LayerArtBounds(const std::string& title, AIRealRect& bounds)
{
    try {
        const ai::UnicodeString text = ai::UnicodeString::FromUTF8(title);
        AILayerHandle layer = nullptr;
        AIArtHandle art = nullptr;
        return sAILayer->GetLayerByTitle(&layer, text.get()) == kNoErr && layer != nullptr &&
               sAIArt->GetFirstArtOfLayer(layer, &art) == kNoErr && art != nullptr &&
               sAIArt->GetArtTransformBounds(art, nullptr, kCutBoundsFlags, &bounds) == kNoErr;
    } catch (const ai::Error&) {
        return false;
    }
}

AIRealRect CutLayerBounds(const std::vector<std::string>& cutPalettes)
{
    AIRealRect united{};
    bool found = false;
    for (const std::string& title : cutPalettes) {
        AIRealRect bounds{};
        if (!LayerArtBounds(title, bounds)) {
            continue;
        }
        if (found) {
            sAIRealMath->AIRealRectUnion(&united, &bounds, &united);
        } else {
            united = bounds;
            found = true;
        }
    }
    return united;
}

} // namespace

AIErr MeasureCurrentDocument(const std::vector<std::string>& cutPalettes, DocumentMeasurements& measured)
{
    measured.cutLayerBounds = CutLayerBounds(cutPalettes);

    // Given back in the reverse order of their declaration: the path, the properties, the list.
    OwnedArtboardList artboards;
    OwnedArtboardProperties properties;
    ScopedFilePath file;
    ai_int32 active = 0;
    ResultSteps steps;
    steps([&] { return artboards.Create(); });
    steps([&] { return sAIArtboard->GetActive(artboards.get(), &active); });
    if (steps.Ok()) {
        // Not looked at: without a record the next call fails.
        properties.Create();
    }
    steps([&] { return sAIArtboard->GetArtboardProperties(artboards.get(), active, properties.get()); });
    steps([&] { return sAIArtboard->GetPosition(properties.get(), &measured.artboardBounds); });
    steps([&] { return sAIDocument->GetDocumentFilePath(file.out()); });
    steps([&] {
        AIUnicodeStringHandle text = nullptr;
        const AIErr result = sAIFilePath->GetFullPath(file.get(), false, &text);
        const ai::UnicodeString fullPath = ai::UnicodeString::Adopt(text);
        if (result == kNoErr) {
            try {
                measured.documentPath = fullPath.as_UTF8();
            } catch (const ai::Error& error) {
                return error.code();
            }
        }
        return result;
    });
    return steps.Result();
}
