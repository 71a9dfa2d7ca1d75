// Fitting the current view to the active artboard.
#include <gtest/gtest.h>

#include "DocumentTestWorld.h"
#include "SuitePositions.h"
#include "cadpdf/FitArtboardInView.h"

namespace {

// Opens documents with a chosen artboard and view size, calls FitArtboardInView and reads zoom and
// centre back from the simulated host. One test checks the arithmetic, the other makes one host
// call at a time fail and checks that the zoom is unchanged and nothing stays allocated.
class FitArtboard : public DocumentTestWorld {};

TEST_F(FitArtboard, TheSmallerZoomWinsAndTheCentreIsHalfTheRightAndTop)
{
    struct Case {
        AIRealRect artboard;
        AIReal viewWidth, viewHeight;
        AIReal zoom;
        AIRealPoint centre;
    };
    // Rectangles are left, top, right, bottom. The first artboard is 600 by 400 in a 1200 by 1200
    // view: 1200/600 is 2 and 1200/400 is 3, so the zoom is 2.
    for (const Case& c : std::vector<Case>{
             {{0, 400, 600, 0}, 1200, 1200, 2, {300, 200}},
             {{0, 800, 300, 0}, 900, 400, 0.5, {150, 400}},
             // Not the artboard's midpoint: half its right and top.
             {{100, 500, 300, 100}, 400, 400, 1, {150, 250}},
         }) {
        sim::DocumentSpec spec;
        // The small first artboard is a decoy: using it in place of the active one would give a
        // zoom of 120 in the first case.
        spec.artboards = {{-5, 5, 5, -5}, c.artboard};
        spec.activeArtboard = 1;
        spec.viewWidth = c.viewWidth;
        spec.viewHeight = c.viewHeight;
        const AIDocumentHandle document = Open(spec);
        ASSERT_EQ(FitArtboardInView(), kNoErr);
        const sim::DocumentState state = Current();
        EXPECT_DOUBLE_EQ(state.zoom, c.zoom) << c.artboard.right;
        EXPECT_DOUBLE_EQ(state.centre.h, c.centre.h) << c.artboard.right;
        EXPECT_DOUBLE_EQ(state.centre.v, c.centre.v) << c.artboard.right;
        host().CloseDocument(document);
    }
}

TEST_F(FitArtboard, AFailingStepLeavesTheViewAndGivesEverythingBack)
{
    for (const auto& [suite, position] : std::vector<std::pair<const char*, int>>{
             {kAIArtboardSuite, PositionOf(&AIArtboardSuite::GetActive)},
             {kAIArtboardSuite, PositionOf(&AIArtboardSuite::GetArtboardProperties)},
             {kAIDocumentViewSuite, PositionOf(&AIDocumentViewSuite::GetDocumentViewBounds)},
             {kAIDocumentViewSuite, PositionOf(&AIDocumentViewSuite::SetDocumentViewZoom)}}) {
        const AIDocumentHandle document = Open({});
        host().FailCall(suite, position, 1, kCantHappenErr);
        EXPECT_EQ(FitArtboardInView(), kCantHappenErr) << suite << " " << position;
        // 1 is the zoom of a newly opened document.
        EXPECT_EQ(Current().zoom, 1) << suite << " " << position;
        EXPECT_EQ(host().Live(sim::HostObject::ArtboardList), 0);
        EXPECT_EQ(host().Live(sim::HostObject::ArtboardProperties), 0);
        host().CloseDocument(document);
    }
}

} // namespace
