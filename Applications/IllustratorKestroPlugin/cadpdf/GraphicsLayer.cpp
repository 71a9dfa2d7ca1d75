#include "cadpdf/GraphicsLayer.h"

#include "AIUnicodeString.h"
#include "base/Suites.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

ai_int32 MakeGraphicsLayerCurrent()
{
    const ai::UnicodeString title =
        ai::UnicodeString::FromUTF8(StringDictionary::Instance().GetString(DictionaryString::Graphics));
    AILayerHandle graphics = nullptr;
    ai_int32 r = sAILayer->GetLayerByTitle(&graphics, title.get());
    if (r == kNoErr && graphics == nullptr) {
        r = sAILayer->InsertLayer(nullptr, kPlaceBelowAll, &graphics);
        if (r == kNoErr) {
            r = sAILayer->SetLayerTitle(graphics, title.get());
        }
    }
    if (r != kNoErr) {
        return r;
    }
    return sAILayer->SetCurrentLayer(graphics);
}
