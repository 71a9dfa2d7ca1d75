#include <memory>

#include "AIUnicodeString.h"
#include "base/Suites.h"
#include "cadpdf/DesignInfo.h"
#include "cadpdf/FitArtboardInView.h"
#include "cadpdf/LayersBySpotColour.h"
#include "cadpdf/PdfMetadata.h"
#include "shell/IllustratorKestroPlugin.h"
#include "strings/StringDictionary.h"

namespace {

constexpr ai_int32 sGraphics = 8;

} // namespace

ASErr IllustratorKestroPlugin::ProcessKestroPdf()
{
    // A document the split cannot reorganise is still recorded and fitted.
    SplitLayersBySpotColour(preferences);

    ai_int32 e = kNoErr;
    if (IsSinglePagePdf(e) && e == kNoErr) {
        AIDocumentHandle document = nullptr;
        e = sAIDocument->GetDocument(&document);
        if (e == kNoErr) {
            auto record = std::make_unique<DesignInfo>(converter.get());
            // One record per document: a document processed again keeps the record it has, which
            // Live Link may still be reading, and the new one goes.
            const auto [entry, inserted] = designInfos.emplace(document, record.get());
            if (inserted) {
                record.release();
            }
            ShowInStructuralDesignPanel(entry->second);
        }
    }
    if (e != kNoErr) {
        return e;
    }

    const ai::UnicodeString title =
        ai::UnicodeString::FromUTF8(StringDictionary::Instance().GetString(sGraphics));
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
    if (r = sAILayer->SetCurrentLayer(graphics); r != kNoErr) {
        return r;
    }
    return FitArtboardInView();
}
