// The placement's arithmetic: the design's corners read from the texts the CAD writes, and the
// rectangle the graphic goes into, with its mirror for a document seen from the design's other face.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "livelink/PlacementGeometry.h"

namespace {

// The tests run two calculations that need no host: ParseCorner turns a corner text into a point,
// and PlacementOf combines two such points with the artboard and cut-art rectangles. Each test
// walks a table and names the current row in a trace. Results are compared exactly, without a
// tolerance, so the expected numbers have to be what the arithmetic yields in doubles.
TEST(PlacementGeometry, CornerTextsGiveTheirNumbers)
{
    struct Case {
        std::string text;
        double x;
        double y;
    };
    const std::vector<Case> cases = {
        {"(10 pt, 20 pt)", 10, 20},
        {"(10pt,20pt)", 10, 20},
        {"(-26.5 pt, -16 pt)", -26.5, -16},
        {"(1,234.5 pt, 67.25 pt)", 1234.5, 67.25},
        {"(1,234.5 pt,  67.25  pt)", 1234.5, 67.25},
        {"( 1,234.5 pt, 1,000,000 pt)", 1234.5, 1000000},
        {"(\t12 pt,\n34 pt)", 12, 34},
        {"(+5 pt, .5 pt)", 5, 0.5},
        {"(1e3 pt, 2E-1 pt)", 1000, 0.2},
        {"(12 mm pt, 34 x pt)", 12, 34}, // what follows the number is ignored
        {"[7 pt, 8 pt) and more", 7, 8}, // any opening character
        {"(7 pt, 8 pt) pt, 9 pt)", 7, 8},
        {"(,,7 pt, 8,, pt)", 7, 8},
        {"(0 pt, -0 pt)", 0, 0},
        {"(0x10 pt, 5 pt)", 0, 5}, // a hexadecimal form is no decimal number: its 0 is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CornerPoint corner = ParseCorner(c.text);
        EXPECT_EQ(corner.x, c.x);
        EXPECT_EQ(corner.y, c.y);
    }
}

TEST(PlacementGeometry, ACornerWithoutItsNumbersOrMarkersThrows)
{
    struct Case {
        std::string text;
        bool outOfRange;
    };
    // The x text ends at the first "pt," and the y text at a "pt)" after it. In "(5 pt) 6 pt,"
    // nothing follows the "pt,", so there is no y.
    const std::vector<Case> cases = {
        {"", false},
        {"No data to display", false},
        {"(abc pt, 5 pt)", false},
        {"(5 pt, abc pt)", false},
        {"( pt, 5 pt)", false},
        {"(5 pt, pt)", false},
        {"(, pt, 5 pt)", false},
        {"(5 pt; 6 pt)", false},   // no "pt,"
        {"(5 pt, 6 pt]", false},   // no "pt)"
        {"(5 pt) 6 pt,", false},   // the markers the wrong way round
        {"pt,5 pt)", false},       // no opening character before x
        {"(inf pt, 5 pt)", false}, // no decimal number
        {"(5 pt, nan pt)", false},
        {"(1e999 pt, 5 pt)", true},
        {"(5 pt, -1e999 pt)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Neither exception type derives from the other, so each row has to name the right one: a
        // number too large for a double, such as 1e999, is out of range, and everything else is an
        // invalid argument.
        if (c.outOfRange) {
            EXPECT_THROW(ParseCorner(c.text), std::out_of_range);
        } else {
            EXPECT_THROW(ParseCorner(c.text), std::invalid_argument);
        }
    }
}

TEST(PlacementGeometry, TheRectangleIsTheArtboardsOffsetFromTheCutArtAddedToTheCorners)
{
    struct Case {
        const char* name;
        AIRealRect artboard;
        AIRealRect cut;
        CornerPoint bottomLeft;
        CornerPoint topRight;
        bool facesAgree;
        PlacementRectangle expected;
    };
    // Rectangles are given as left, top, right, bottom. In the first row the left edge is 10 + (0
    // - 36) = -26, the right 550 + (612 - 576) = 586, the top 740 + (792 - 756) = 776 and the
    // bottom 20 + (0 - 36) = -16. Seen from the other face, only the left changes, to the negated
    // right edge, -586; the right value and the width of 612 stay as they were, so the mirrored
    // graphic spans -586 to -586 + 612 = 26.
    const std::vector<Case> cases = {
        {"the letter artboard",
         {0, 792, 612, 0},
         {36, 756, 576, 36},
         {10, 20},
         {550, 740},
         true,
         {-26, 586, 776, -16, 612, 792}},
        {"seen from the other face",
         {0, 792, 612, 0},
         {36, 756, 576, 36},
         {10, 20},
         {550, 740},
         false,
         {-586, 586, 776, -16, 612, 792}},
        {"no cut art", {0, 400, 600, 0}, {0, 0, 0, 0}, {0, 0}, {100, 50}, true, {0, 700, 450, 0, 700, 450}},
        {"an artboard away from the origin",
         {100, 900, 700, 500},
         {150, 850, 650, 550},
         {-5, 5},
         {5, 15},
         true,
         {-55, 55, 65, -45, 110, 110}},
        {"mirrored across the axis",
         {0, 100, 100, 0},
         {0, 100, 100, 0},
         {-40, 0},
         {-10, 20},
         false,
         {10, -10, 20, 0, 30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlacementRectangle placed =
            PlacementOf(c.artboard, c.cut, c.bottomLeft, c.topRight, c.facesAgree);
        // Comparing the six numbers as one list makes a failure print the whole rectangle.
        EXPECT_EQ((std::vector<double>{placed.left, placed.right, placed.top, placed.bottom, placed.width,
                                       placed.height}),
                  (std::vector<double>{c.expected.left, c.expected.right, c.expected.top, c.expected.bottom,
                                       c.expected.width, c.expected.height}));
    }
}

} // namespace
