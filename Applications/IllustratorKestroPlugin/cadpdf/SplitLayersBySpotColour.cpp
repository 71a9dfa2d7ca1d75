#include <cctype>
#include <string>

#include "AIUnicodeString.h"
#include "base/DocumentObjects.h"
#include "base/PluginPreferences.h"
#include "base/ResultSteps.h"
#include "base/Suites.h"
#include "cadpdf/LayersBySpotColour.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

namespace {

// The first two swatches are the host's own ([None] and [Registration]).
constexpr ai_int32 kFirstSpotSwatch = 2;

// Single-byte lower-casing: ASCII letters match in either case, other bytes stay as they are.
std::string LowerCased(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// A swatch whose name begins with the Graphics title keeps its art in the Graphics layer.
bool StartsWithGraphicsTitle(const ai::UnicodeString& name, const ai::UnicodeString& graphicsTitle)
{
    const ai_int32 length = graphicsTitle.length();
    return name.length() >= length &&
           sAIUnicodeString->Compare(name.get(), 0, length, graphicsTitle.get(), 0, length) == 0;
}

// The union of the bounds of the sub-layer's art. Measuring never fails the split: art whose
// bounds cannot be read, or a set that cannot be made or counted, adds nothing.
struct UnionRectangle {
    AIRealRect bounds{};
    bool taken = false;

    void Join(const AIRealRect& more)
    {
        if (!taken) {
            bounds = more;
            taken = true;
        } else {
            sAIRealMath->AIRealRectUnion(&bounds, &more, &bounds);
        }
    }
    bool Empty() const
    {
        return bounds.left == 0 && bounds.top == 0 && bounds.right == 0 && bounds.bottom == 0;
    }
};

void MeasureLayerArt(AILayerHandle layer, UnionRectangle& united)
{
    OwnedArtSet art;
    std::size_t count = 0;
    if (art.Create() != kNoErr || sAIArtSet->LayerArtSet(layer, art.get()) != kNoErr ||
        sAIArtSet->CountArtSet(art.get(), &count) != kNoErr) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        AIArtHandle object = nullptr;
        AIRealRect bounds{};
        if (sAIArtSet->IndexArtSet(art.get(), i, &object) == kNoErr &&
            sAIArt->GetArtBounds(object, &bounds) == kNoErr) {
            united.Join(bounds);
        }
    }
}

ai_int32 ResizeActiveArtboard(const AIRealRect& bounds)
{
    OwnedArtboardList list;
    OwnedArtboardProperties properties;
    ai_int32 active = 0;
    ResultSteps steps;
    steps([&] { return list.Create(); });
    steps([&] { return sAIArtboard->GetActive(list.get(), &active); });
    properties.Create();
    steps([&] { return sAIArtboard->GetArtboardProperties(list.get(), active, properties.get()); });
    steps([&] { return sAIArtboard->SetPosition(properties.get(), &bounds); });
    steps([&] { return sAIArtboard->Update(list.get(), active, properties.get()); });
    steps([&] { return list.Release(); });
    return steps.Result();
}

} // namespace

ai_int32 SplitLayersBySpotColour(const PluginPreferences& preferences)
{
    ResultSteps steps;
    ai_int32 layerCount = 0;
    steps([&] { return sAILayer->CountLayers(&layerCount); });
    const ai_int32 swatchCount = sAISwatchList->CountSwatches(nullptr);
    if (!steps.Ok() || layerCount != 1 || swatchCount <= kFirstSpotSwatch) {
        return steps.Result();
    }

    AIDocumentHandle document = nullptr;
    AISwatchListRef swatches = nullptr;
    AILayerHandle graphics = nullptr;
    steps([&] { return sAIDocument->GetDocument(&document); });
    steps([&] { return sAISwatchList->GetSwatchList(document, &swatches); });
    steps([&] { return sAILayer->GetCurrentLayer(&graphics); });

    const StringDictionary& dictionary = StringDictionary::Instance();
    const ai::UnicodeString graphicsTitle =
        ai::UnicodeString::FromUTF8(dictionary.GetString(DictionaryString::Graphics));
    steps([&] { return sAILayer->SetLayerTitle(graphics, graphicsTitle.get()); });
    const ai::UnicodeString dielineTitle =
        ai::UnicodeString::FromUTF8(dictionary.GetString(DictionaryString::KestroDieline));
    AILayerHandle dieline = nullptr;
    steps([&] { return sAILayer->InsertLayer(graphics, kPlaceAboveAll, &dieline); });
    steps([&] { return sAILayer->SetLayerTitle(dieline, dielineTitle.get()); });

    // Filled after the dieline layer exists, so it holds the Graphics layer's art only.
    OwnedArtSet graphicsArt;
    steps([&] { return graphicsArt.Create(); });
    steps([&] { return sAIArtSet->LayerArtSet(graphics, graphicsArt.get()); });
    steps([&] { return RemoveCompoundPathMembers(graphicsArt.get()); });

    const bool makeTemplate = preferences.makeLayersTemplate;
    const std::string matchText = preferences.GetResizeArtboardMatchString();
    const bool resize = preferences.resizeArtboard && !matchText.empty();
    const std::string lowerMatchText = LowerCased(matchText);
    UnionRectangle united;

    for (ai_int32 i = kFirstSpotSwatch; i < swatchCount && steps.Ok(); ++i) {
        const AISwatchRef swatch = sAISwatchList->GetNthSwatch(swatches, i);
        AIUnicodeStringHandle nameHandle = nullptr;
        const bool named = steps([&] { return sAISwatchList->GetSwatchName(swatch, &nameHandle); });
        const ai::UnicodeString name = ai::UnicodeString::Adopt(nameHandle);
        if (!named || StartsWithGraphicsTitle(name, graphicsTitle)) {
            continue;
        }

        AIColor colour{};
        // Only a spot colour has a layer of its own; a process colour or none keeps its art in
        // the Graphics layer.
        if (!steps([&] { return sAISwatchList->GetAIColor(swatch, &colour); }) ||
            colour.kind != kCustomColor) {
            continue;
        }
        AIRGBColor layerColour{};
        bool converted = false;
        steps(
            [&] { return SpotColourToLayerColour(layerColour, colour, i == kFirstSpotSwatch, &converted); });

        AILayerHandle subLayer = nullptr;
        steps([&] { return sAILayer->InsertLayer(dieline, kPlaceInsideOnBottom, &subLayer); });
        steps([&] { return sAILayer->SetLayerTitle(subLayer, name.get()); });
        // A Lab colour has no layer colour: the sub-layer keeps the one the host gave it.
        if (converted) {
            steps([&] { return sAILayer->SetLayerColor(subLayer, layerColour); });
        }
        steps([&] { return MoveArtOfColourToLayer(colour, graphicsArt.get(), subLayer); });
        steps([&] { return sAILayer->SetLayerEditable(subLayer, false); });
        if (makeTemplate) {
            steps([&] { return sAILayer->SetLayerIsTemplate(subLayer, true); });
        }

        // The name's UTF-8 bytes, so ASCII letters match in either case whatever else it holds.
        if (resize && subLayer != nullptr &&
            LowerCased(name.as_UTF8()).find(lowerMatchText) != std::string::npos) {
            MeasureLayerArt(subLayer, united);
        }
    }

    steps([&] { return sAILayer->SetLayerEditable(dieline, false); });
    if (makeTemplate) {
        steps([&] { return sAILayer->SetLayerIsTemplate(dieline, true); });
    }
    if (resize && !united.Empty()) {
        steps([&] { return ResizeActiveArtboard(united.bounds); });
    }
    return steps.Result();
}
