// A simulated host in the test process with the document suites in the plug-in's global pointers,
// for tests that call the CAD PDF code directly on a document the host opened.
#pragma once

#include <memory>

#include "InProcessHost.h"
#include "integration/KestroDocuments.h"
#include "strings/StringDictionary.h"

// Gives each test a new simulated host whose suites sit in the plug-in's global pointers, so the
// code under test can be called as a plain function. A test opens a document with Open, runs the
// code and reads the result through Current. SetUp has to run before any plug-in code, and
// TearDown closes the documents before it gives the suites back and checks for leaks.
class DocumentTestWorld : public testing::Test {
protected:
    void SetUp() override
    {
        world = std::make_unique<InProcessHost>();
        world->Acquire(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, sAIUnicodeString);
        world->Acquire(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks);
        world->Acquire(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion, sAIStringFormatUtils);
        world->Acquire(kAIDocumentSuite, kAIDocumentSuiteVersion, sAIDocument);
        world->Acquire(kAIFileFormatSuite, kAIFileFormatSuiteVersion, sAIFileFormat);
        world->Acquire(kAILayerSuite, kAILayerSuiteVersion, sAILayer);
        world->Acquire(kAIArtSuite, kAIArtSuiteVersion, sAIArt);
        world->Acquire(kAIArtSetSuite, kAIArtSetSuiteVersion, sAIArtSet);
        world->Acquire(kAISwatchListSuite, kAISwatchListSuiteVersion, sAISwatchList);
        world->Acquire(kAICustomColorSuite, kAICustomColorSuiteVersion, sAICustomColor);
        world->Acquire(kAIPathStyleSuite, kAIPathStyleSuiteVersion, sAIPathStyle);
        world->Acquire(kAIArtboardSuite, kAIArtboardSuiteVersion, sAIArtboard);
        world->Acquire(kAIRealMathSuite, kAIRealMathSuiteVersion, sAIRealMath);
        world->Acquire(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, sAIDocumentView);
        // Comes after the String Format Utils and Blocks suites, through which the first build
        // asks the host for its language.
        StringDictionary::Instance(); // built in English for the whole process
    }

    void TearDown() override
    {
        for (AIDocumentHandle document : host().OpenDocuments()) {
            host().CloseDocument(document);
        }
        EXPECT_EQ(world->ReleaseAndReportOutstanding(), "");
        world.reset();
    }

    sim::Host& host() { return world->host; }
    AIDocumentHandle Open(sim::DocumentSpec spec) { return host().OpenDocument(std::move(spec)); }
    // Returned by value, so it is a snapshot: call it again after a change to see the new state.
    sim::DocumentState Current() { return host().Document(host().CurrentDocument()); }
    static const std::string& Text(ai_int32 number) { return StringDictionary::Instance().GetString(number); }

    std::unique_ptr<InProcessHost> world;
};
