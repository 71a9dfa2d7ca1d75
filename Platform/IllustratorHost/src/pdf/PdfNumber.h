// Numbers as the host writes them into PDF files.
#pragma once

#include <string>

namespace sim {

// The shortest plain decimal that reads back as the same double (PDF has no exponent notation).
// Throws std::domain_error for a value that is not finite, which PDF cannot write.
std::string PdfNumber(double value);

} // namespace sim
