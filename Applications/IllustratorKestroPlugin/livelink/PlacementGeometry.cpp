/*
 * Turns the CAD's corner texts into numbers and combines two such corners with two measured
 * rectangles into the rectangle a graphic is placed in. ParseCorner cuts a text at its unit
 * markers and ReadNumber converts each piece. Malformed text leaves as an exception, so no
 * half-read corner reaches PlacementOf, which is plain arithmetic and checks nothing itself.
 */
#include "livelink/PlacementGeometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view kAfterX = "pt,";
constexpr std::string_view kAfterY = "pt)";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The longest decimal number at the start of the part, after white space; thousands separators
// are dropped first. The same in every locale.
double ReadNumber(std::string_view part)
{
    std::string digits(part);
    // Commas go before the parse because from_chars would stop at the first one and read "1,234.5"
    // as 1.
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    const char* first = digits.data();
    const char* const last = digits.data() + digits.size();
    while (first != last && IsSpace(*first)) {
        ++first;
    }
    // from_chars takes a minus sign but no plus, so one plus is skipped here. A second sign stays
    // in place, and "+-5" is refused instead of being read as -5.
    if (last - first >= 2 && *first == '+' && first[1] != '-' && first[1] != '+') {
        ++first;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("corner number beyond a double");
    }
    // "inf" and "nan" are no decimal numbers.
    if (error != std::errc() || !std::isfinite(value)) {
        throw std::invalid_argument("corner part without a number");
    }
    return value;
}

} // namespace

CornerPoint ParseCorner(const std::string& text)
{
    const std::size_t afterX = text.find(kAfterX);
    const std::size_t afterY = text.find(kAfterY);
    // These tests also keep the unsigned lengths below from wrapping round: afterX - 1 needs
    // afterX of at least 1, and afterY - yStart needs the second marker to start at or after the
    // end of the first.
    if (afterX == std::string::npos || afterX < 1 || afterY == std::string::npos ||
        afterY < afterX + kAfterX.size()) {
        throw std::invalid_argument("corner text without its markers");
    }
    const std::string_view whole(text);
    // For "(1,234.5 pt, 67.25 pt)" the markers are found at 9 and 19, so x is read from "1,234.5 "
    // and y from " 67.25 ", giving 1234.5 and 67.25.
    const double x = ReadNumber(whole.substr(1, afterX - 1));
    const std::size_t yStart = afterX + kAfterX.size();
    const double y = ReadNumber(whole.substr(yStart, afterY - yStart));
    return {x, y};
}

PlacementRectangle PlacementOf(const AIRealRect& artboard, const AIRealRect& cut, CornerPoint bottomLeft,
                               CornerPoint topRight, bool facesAgree)
{
    PlacementRectangle placed;
    // With an artboard from 0 to 220, cut art from 10 to 210 and corners at x 100 and 300, left is
    // 90, right is 310 and width is 220.
    placed.left = (artboard.left - cut.left) + bottomLeft.x;
    placed.right = (artboard.right - cut.right) + topRight.x;
    placed.top = (artboard.top - cut.top) + topRight.y;
    placed.bottom = (artboard.bottom - cut.bottom) + bottomLeft.y;
    placed.width = placed.right - placed.left;
    placed.height = placed.top - placed.bottom;
    // Width has to be taken before this step, which overwrites left: in the example left becomes
    // -310 while width stays 220.
    if (!facesAgree) {
        placed.left = -placed.right;
    }
    return placed;
}
