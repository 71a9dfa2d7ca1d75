#include "pdf/PdfNumber.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace sim {

std::string PdfNumber(double value)
{
    if (!std::isfinite(value)) {
        throw std::domain_error("a PDF file holds finite numbers only");
    }
    if (value == 0) {
        return "0"; // not "-0"
    }
    // The longest plain decimal of a double: 309 integer digits, or 17 significant digits after
    // 323 zeros, with the sign and the point.
    char text[360];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec != std::errc()) {
        throw std::domain_error("a number too long to write");
    }
    return std::string(text, written.ptr);
}

} // namespace sim
