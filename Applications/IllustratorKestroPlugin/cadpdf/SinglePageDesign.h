// The design record of a Kestro PDF that just opened, made only when the PDF has a single page.
// [main-thread]
#pragma once

#include <memory>

#include "AITypes.h"
#include "cadpdf/DesignInfo.h"

class Converter;

struct SinglePageDesign {
    // The code of the failed host call, else 0.
    ai_int32 hostError = kNoErr;
    // The host's current document and its new record; both null for a PDF of more than one page
    // and after a failed host call.
    AIDocumentHandle document = nullptr;
    std::unique_ptr<DesignInfo> record;
};

// Reads the current document's design into a new record that is lent `converter`. Throws what
// reading the metadata throws (XMP_Error) and std::bad_alloc.
SinglePageDesign ReadSinglePageDesign(Converter* converter);
