// The document suites of a host with no open document, and the document-side host objects that
// exist without one: art sets and artboard property records.
#include <gtest/gtest.h>

#include "HostTestSupport.h"

namespace {

TEST(DocumentSuites, WithoutADocumentQueriesFailWithNoDocumentAndYieldNothing)
{
    sim::Host host;
    auto* documents = hosttest::Acquire<AIDocumentSuite>(host, kAIDocumentSuite, kAIDocumentSuiteVersion);
    auto* layers = hosttest::Acquire<AILayerSuite>(host, kAILayerSuite, kAILayerSuiteVersion);
    auto* swatches =
        hosttest::Acquire<AISwatchListSuite>(host, kAISwatchListSuite, kAISwatchListSuiteVersion);
    auto* artboards = hosttest::Acquire<AIArtboardSuite>(host, kAIArtboardSuite, kAIArtboardSuiteVersion);
    auto* views =
        hosttest::Acquire<AIDocumentViewSuite>(host, kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
    auto* lists =
        hosttest::Acquire<AIDocumentListSuite>(host, kAIDocumentListSuite, kAIDocumentListSuiteVersion);

    // Outputs start with stale values on purpose: a caller that ignores the error must find null
    // or zero, not what was there before. The dummy handle is only compared, never used.
    auto document = reinterpret_cast<AIDocumentHandle>(&host);
    EXPECT_EQ(documents->GetDocument(&document), kNoDocumentErr);
    EXPECT_EQ(document, nullptr);
    const char* xmp = "stale";
    EXPECT_EQ(documents->GetDocumentXAP(&xmp), kNoDocumentErr);
    EXPECT_EQ(xmp, nullptr);
    ai_int32 count = 5;
    EXPECT_EQ(layers->CountLayers(&count), kNoDocumentErr);
    EXPECT_EQ(count, 0);
    AISwatchListRef list = nullptr;
    EXPECT_EQ(swatches->GetSwatchList(nullptr, &list), kNoDocumentErr);
    // These two return their answer directly and have no error code, so having no document can
    // show only as a count of zero and a null swatch.
    EXPECT_EQ(swatches->CountSwatches(list), 0);
    EXPECT_EQ(swatches->GetNthSwatch(list, 0), nullptr);
    AIArtboardListHandle artboardList = nullptr;
    EXPECT_EQ(artboards->GetArtboardList(&artboardList), kNoDocumentErr);
    EXPECT_EQ(artboardList, nullptr);
    AIReal zoom = 0;
    EXPECT_EQ(views->GetDocumentViewZoom(nullptr, &zoom), kNoDocumentErr);
    // A null document is reported as no document here, the same error the queries give.
    EXPECT_EQ(lists->Save(nullptr), kNoDocumentErr);
}

TEST(DocumentSuites, ArtSetsAndArtboardPropertiesAreCountedUntilDisposed)
{
    sim::Host host;
    auto* sets = hosttest::Acquire<AIArtSetSuite>(host, kAIArtSetSuite, kAIArtSetSuiteVersion);
    auto* artboards = hosttest::Acquire<AIArtboardSuite>(host, kAIArtboardSuite, kAIArtboardSuiteVersion);

    AIArtSet set = nullptr;
    ASSERT_EQ(sets->NewArtSet(&set), kNoErr);
    // A non-zero start shows that the count of an empty set is really written.
    std::size_t count = 9;
    EXPECT_EQ(sets->CountArtSet(set, &count), kNoErr);
    EXPECT_EQ(count, 0U);
    // Null as the previous art asks for the first one. In an empty set that is null with no error,
    // so a walk ends before it begins.
    AIArtHandle next = reinterpret_cast<AIArtHandle>(&host);
    EXPECT_EQ(sets->NextInArtSet(set, nullptr, &next), kNoErr);
    EXPECT_EQ(next, nullptr);
    EXPECT_EQ(host.Live(sim::HostObject::ArtSet), 1);
    // Disposal sets the caller's variable to null, so a copy of the handle is kept to try
    // disposing the same set twice.
    AIArtSet disposed = set;
    ASSERT_EQ(sets->DisposeArtSet(&set), kNoErr);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(sets->DisposeArtSet(&disposed), kBadParameterErr);

    AIArtboardPropertiesHandle properties = nullptr;
    ASSERT_EQ(artboards->Init(&properties), kNoErr);
    // Left, top, right, bottom, with top above bottom; the edges read back must be the same ones.
    AIRealRect bounds{0, 792, 612, 0};
    ASSERT_EQ(artboards->SetPosition(properties, &bounds), kNoErr);
    AIRealRect read{};
    ASSERT_EQ(artboards->GetPosition(properties, &read), kNoErr);
    EXPECT_EQ(read.top, 792);
    EXPECT_EQ(read.right, 612);
    EXPECT_EQ(host.Live(sim::HostObject::ArtboardProperties), 1);
    ASSERT_EQ(artboards->Dispose(properties), kNoErr);
    // This handle is passed by value, so the variable still holds the dead one and no copy is
    // needed.
    EXPECT_EQ(artboards->Dispose(properties), kBadParameterErr);

    // With both suites handed back, the only lines left in the report are those about dead
    // handles.
    EXPECT_EQ(host.BasicSuite()->ReleaseSuite(kAIArtSetSuite, kAIArtSetSuiteVersion), kNoErr);
    EXPECT_EQ(host.BasicSuite()->ReleaseSuite(kAIArtboardSuite, kAIArtboardSuiteVersion), kNoErr);
    EXPECT_EQ(host.Outstanding(), "dead ArtSet: 1 (first: AI Art Set Suite 1)\n"
                                  "dead ArtboardProperties: 1 (first: AI Artboard Suite 2)\n")
        << "each second disposal is a use of a dead handle";
}

TEST(DocumentSuites, RectangleUnionEnclosesBothInEitherOrientation)
{
    sim::Host host;
    auto* math = hosttest::Acquire<AIRealMathSuite>(host, kAIRealMathSuite, kAIRealMathSuiteVersion);
    AIRealRect result{};
    AIRealRect upA{10, 100, 50, 20}; // top above bottom
    AIRealRect upB{0, 80, 70, -5};
    // Here the larger top and the smaller bottom enclose both: top is 100 from 100 and 80, bottom
    // is -5 from 20 and -5. Left is the smaller of 10 and 0, right the larger of 50 and 70.
    math->AIRealRectUnion(&upA, &upB, &result);
    EXPECT_EQ(result.left, 0);
    EXPECT_EQ(result.top, 100);
    EXPECT_EQ(result.right, 70);
    EXPECT_EQ(result.bottom, -5);
    AIRealRect downA{10, 20, 50, 100}; // top below bottom
    AIRealRect downB{0, -5, 70, 80};
    // With the vertical axis reversed the choice flips: top is the smaller of 20 and -5, bottom
    // the larger of 100 and 80. Taking the larger top regardless would give 20 and cut off the
    // second rectangle.
    math->AIRealRectUnion(&downA, &downB, &result);
    EXPECT_EQ(result.top, -5);
    EXPECT_EQ(result.bottom, 100);
}

} // namespace
