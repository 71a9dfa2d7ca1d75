// The real plug-in library and a real Kestro PDF file: the host's document list opens the file the
// CAD wrote, the plug-in recognises and processes it, and the save writes the processed document
// back to the file, every path still in its spot colour and the metadata as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <qpdf/Buffer.hh>

#include "AIShellSuites.h"
#include "IllustratorHost/Host.h"
#include "KestroDocuments.h"
#include "PdfFiles.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs one PDF through a full round trip: written to a scratch folder, opened through the host's
// document list with the plug-in started, saved, and read back with qpdf. The fixture owns the
// host and borrows three of its suites, which go back before the host's final check for anything
// outstanding. The opened document is checked in the host's memory first, then the saved file on
// disk, where StrokedPaths turns the page's content stream into rows that can be compared.
constexpr char kPrefix[] = "IllustratorKestroPlugin";
constexpr char kNeverPrompt[] = "NeverPromptIllustratorKestroPreference";

// A stroked path of a saved page: the colourant it is stroked in and the point it starts at.
using StrokedPath = std::tuple<std::string, double, double>;

// Follows the content stream as a small state machine. Operands gather until their operator
// arrives; CS sets the stroke colourant, which holds for later paths until the next CS; the first
// m fixes the start; a stroking operator adds the row. With CS0 naming a Separation of Cut, "/CS0
// CS 18 18 m 118 18 l S" gives {"Cut", 18, 18}.
class StrokedPaths : public QPDFObjectHandle::ParserCallbacks {
public:
    explicit StrokedPaths(QPDFObjectHandle colourSpaces) : colourSpaces_(colourSpaces) {}

    void handleObject(QPDFObjectHandle object) override
    {
        if (!object.isOperator()) {
            operands_.push_back(object);
            return;
        }
        const std::string op = object.getOperatorValue();
        if (op == "CS") {
            // A Separation space is an array whose second item is the colourant's name; substr(1)
            // drops the slash, so /Cut becomes Cut. Any other space leaves the colourant empty,
            // which would show up as a mismatch in the test.
            QPDFObjectHandle space = colourSpaces_.getKey(operands_.at(0).getName());
            colourant_ = space.isArray() && space.getArrayItem(0).isNameAndEquals("/Separation")
                             ? space.getArrayItem(1).getName().substr(1)
                             : "";
        } else if (op == "m" && !started_) {
            // Later moves before the painting operator begin further subpaths, so a compound path
            // still counts once, under its first point.
            start_ = {operands_.at(0).getNumericValue(), operands_.at(1).getNumericValue()};
            started_ = true;
        } else if (op == "S" || op == "s" || op == "B" || op == "b") {
            paths.emplace_back(colourant_, start_.first, start_.second);
            started_ = false;
        }
        // Operands belong to one operator only; left in place, they would shift at(0) and at(1)
        // for the next.
        operands_.clear();
    }
    void handleEOF() override {}

    std::vector<StrokedPath> paths;

private:
    QPDFObjectHandle colourSpaces_;
    std::vector<QPDFObjectHandle> operands_;
    std::string colourant_;
    std::pair<double, double> start_{};
    bool started_ = false;
};

class KestroPdfFileInHost : public testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(host.Load(KESTRO_PLUGIN_PATH, &why)) << why;
        // Stored before start-up with the prompt left on, so that opening the file asks the
        // question the test answers.
        host.StoreBoolean(kPrefix, kNeverPrompt, 0);
        ASSERT_EQ(host.Startup(), kNoErr);
    }

    void TearDown() override
    {
        // The fixture's own acquisitions count with the host as well, so they are released before
        // Outstanding() is expected to be empty.
        host.BasicSuite()->ReleaseSuite(kAIDocumentListSuite, kAIDocumentListSuiteVersion);
        host.BasicSuite()->ReleaseSuite(kAIFilePathSuite, kAIFilePathSuiteVersion);
        host.BasicSuite()->ReleaseSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
        // Also closes a document that a failed assertion left open, since TearDown runs after a
        // fatal failure too.
        for (AIDocumentHandle document : host.OpenDocuments()) {
            EXPECT_EQ(host.CloseDocument(document), kNoErr);
        }
        EXPECT_EQ(host.Shutdown(), kNoErr);
        EXPECT_EQ(host.Outstanding(), "");
    }

    template <typename Suite> Suite* Acquire(const char* name, ai_int32 version)
    {
        const void* table = nullptr;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(host.BasicSuite()->AcquireSuite(name, version, &table), kNoErr) << name;
        return static_cast<Suite*>(const_cast<void*>(table));
    }

    // Opens the file through the host's document list, as the Live Link opens an export: the path
    // as UTF-8 with Windows separators.
    AIErr OpenThroughDocumentList(const std::string& pathText, AIDocumentHandle* document)
    {
        AIUnicodeStringHandle text = nullptr;
        EXPECT_EQ(strings->Initialize(&text, pathText.data(), static_cast<ai_int32>(pathText.size()),
                                      kAIUTF8CharacterEncoding),
                  kNoErr);
        AIFilePathHandle path = nullptr;
        EXPECT_EQ(paths->NewFilePathFromString(text, false, 0, &path), kNoErr);
        // The text is needed only to build the path, and the path only for the open, so each is
        // given back straight after its use, whatever the open answered.
        strings->Destroy(text);
        const AIErr opened = lists->Open(path, 1, 0, false, document);
        paths->DisposeFilePath(path);
        return opened;
    }

    kestro::ScratchFolder folder{"kestro_pdf_file"};
    // Declared before the suite pointers, whose initialisers call into it; members are initialised
    // in order of declaration.
    sim::Host host;
    AIUnicodeStringSuite* strings =
        Acquire<AIUnicodeStringSuite>(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    AIFilePathSuite* paths = Acquire<AIFilePathSuite>(kAIFilePathSuite, kAIFilePathSuiteVersion);
    AIDocumentListSuite* lists =
        Acquire<AIDocumentListSuite>(kAIDocumentListSuite, kAIDocumentListSuiteVersion);
};

TEST_F(KestroPdfFileInHost, TheProcessedDocumentIsSavedBackWithEveryPathInItsSpotColourAndItsMetadata)
{
    const fs::path file = folder / "Carton 12 - Main - Outside.pdf";
    const std::string packet = kestro::Packet("Brund Software", kestro::FullDesign());
    kestro::WritePdf(file, {kestro::CadExportPage()}, packet);
    std::string windowsPath = file.string();
    // On a platform with forward slashes, /a/b.pdf is handed over as \a\b.pdf, so the host has to
    // map it back to find the file.
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');

    // Queued before the open, because the question comes up while the document is being opened.
    host.AnswerQuestions({1});
    AIDocumentHandle document = nullptr;
    ASSERT_EQ(OpenThroughDocumentList(windowsPath, &document), kNoErr);
    ASSERT_EQ(host.UserLog().size(), 1U);
    EXPECT_EQ(host.UserLog()[0].kind, sim::UserRecord::Kind::Question);
    const sim::DocumentState processed = host.Document(document);
    EXPECT_EQ(kestro::LayerOutline(processed.layers), "Kestro Dieline [Cut, Crease], Graphics");
    EXPECT_EQ(processed.layers.at(0).sublayers.at(0).art.size(), 2U);
    EXPECT_EQ(processed.layers.at(0).sublayers.at(1).art.size(), 1U);
    // The Graphics layer is there even though this page leaves it without art.
    EXPECT_TRUE(processed.layers.at(1).art.empty());

    ASSERT_EQ(lists->Save(document), kNoErr);
    EXPECT_EQ(host.Document(document).saves, 1);

    QPDF saved;
    saved.processFile(file.c_str());
    // getStreamData undoes the stream's filters, so the comparison with the packet is byte for
    // byte even if the save compressed it.
    const std::shared_ptr<Buffer> metadata = saved.getRoot().getKey("/Metadata").getStreamData();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(metadata->getBuffer()), metadata->getSize()), packet);
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(saved).getAllPages();
    ASSERT_EQ(pages.size(), 1U);
    // getAttribute also finds resources a page inherits from the page tree.
    StrokedPaths stroked(pages[0].getAttribute("/Resources", false).getKey("/ColorSpace"));
    pages[0].parseContents(&stroked);
    // Sorting by colourant, then x, then y makes the check independent of the order in which the
    // save writes the paths.
    std::sort(stroked.paths.begin(), stroked.paths.end());
    EXPECT_EQ(stroked.paths,
              (std::vector<StrokedPath>{{"Crease", 18, 168}, {"Cut", 18, 18}, {"Cut", 118, 18}}));
}

} // namespace
