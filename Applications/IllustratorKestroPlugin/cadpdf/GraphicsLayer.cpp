/*
 * Looks the layer up by title, inserts and titles one if there is none, and makes the result
 * current.
 */
#include "cadpdf/GraphicsLayer.h"

#include "AIUnicodeString.h"
#include "base/ResultSteps.h"
#include "base/Suites.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

ai_int32 MakeGraphicsLayerCurrent()
{
    const ai::UnicodeString title =
        ai::UnicodeString::FromUTF8(StringDictionary::Instance().GetString(DictionaryString::Graphics));
    AILayerHandle graphics = nullptr;
    ResultSteps steps;
    steps([&] { return sAILayer->GetLayerByTitle(&graphics, title.get()); });
    // A lookup that succeeds with a null handle means no such layer; after a failed lookup nothing
    // is inserted, so an error adds no second layer.
    if (steps.Ok() && graphics == nullptr) {
        steps([&] { return sAILayer->InsertLayer(nullptr, kPlaceBelowAll, &graphics); });
        steps([&] { return sAILayer->SetLayerTitle(graphics, title.get()); });
    }
    steps([&] { return sAILayer->SetCurrentLayer(graphics); });
    return steps.Result();
}
