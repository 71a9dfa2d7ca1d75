// The XMP metadata of the host's current document: is it a PDF that Kestro CAD wrote, does it have
// one page, and the design properties it carries. Nothing is cached: every call fetches and parses
// the packet anew. [main-thread]
#pragma once

#include <map>
#include <string>
#include <vector>

#include "AITypes.h"

// True for a document opened through "PDF File Format" whose XMP basic "Author" is the maker's
// name. hostError holds the code of a failed host call (the answer is then false), else 0.
// Throws XMP_Error for a packet the toolkit cannot read.
bool IsKestroPdf(ai_int32& hostError);

// True when the Adobe PDF "MaxPageNumber" is absent or exactly "1". Same conventions.
bool IsSinglePagePdf(ai_int32& hostError);

// Each listed Adobe PDF property with its value, or with the localised "no data" text when the
// packet lacks it; empty when the host has no packet to give. Throws XMP_Error.
std::map<std::string, std::string> ReadPdfProperties(const std::vector<const char*>& names);
