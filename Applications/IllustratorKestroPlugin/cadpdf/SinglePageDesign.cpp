/*
 * Tests the page count, fetches the document handle and only then reads the metadata into a
 * record, so an early return leaves both pointers null.
 */
#include "cadpdf/SinglePageDesign.h"

#include "base/Suites.h"
#include "cadpdf/PdfMetadata.h"

SinglePageDesign ReadSinglePageDesign(Converter* converter)
{
    SinglePageDesign design;
    if (!IsSinglePagePdf(design.hostError) || design.hostError != kNoErr) {
        return design;
    }
    AIDocumentHandle document = nullptr;
    design.hostError = sAIDocument->GetDocument(&document);
    if (design.hostError == kNoErr) {
        design.record = std::make_unique<DesignInfo>(converter);
        design.document = document;
    }
    return design;
}
