// Recognising a Kestro PDF from the current document's format and metadata, its page count, and
// reading its design properties.
#include <gtest/gtest.h>

#include "DocumentTestWorld.h"
#include "SuitePositions.h"
#include "cadpdf/PdfMetadata.h"
#include "cadpdf/XmpMeta.h"

namespace {

using kestro::Packet;

// Each test opens a simulated document with a chosen file format and metadata packet, then asks
// the three readers about it. IsKestroPdf and IsSinglePagePdf return their answer and pass the
// host's code back separately through a reference. ReadPdfProperties has no such channel and
// signals a failed fetch by an empty map. Errors from parsing the packet are thrown through all
// three.
constexpr ai_int32 sNoDataToDisplay = 26;

class PdfMetadata : public DocumentTestWorld {};

TEST_F(PdfMetadata, AKestroPdfIsAPdfWhoseAuthorIsExactlyTheMakersName)
{
    struct Case {
        const char* format;
        std::optional<std::string> author;
        bool kestro;
    };
    // Every row after the first spoils one thing only: the author's ending, case or presence, or
    // the format text. Both comparisons are therefore exact and case-sensitive.
    for (const Case& c : std::vector<Case>{
             {"PDF File Format", "Brund Software", true},
             {"PDF File Format", "Brund Software ", false},
             {"PDF File Format", "brund software", false},
             {"PDF File Format", "Brund Software GmbH", false},
             {"PDF File Format", "", false},
             {"PDF File Format", std::nullopt, false},
             {"pdf file format", "Brund Software", false},
             {"Adobe Illustrator Any Format", "Brund Software", false},
         }) {
        sim::DocumentSpec spec;
        spec.fileFormat = c.format;
        spec.xmp = Packet(c.author);
        const AIDocumentHandle document = Open(spec);
        // Starting from -1 shows that the function itself writes kNoErr, also when the answer is
        // no.
        ai_int32 hostError = -1;
        EXPECT_EQ(IsKestroPdf(hostError), c.kestro) << c.format << " / " << c.author.value_or("(absent)");
        EXPECT_EQ(hostError, kNoErr);
        host().CloseDocument(document);
    }
}

TEST_F(PdfMetadata, ANativeDocumentsPacketIsNeverFetched)
{
    sim::DocumentSpec spec;
    spec.fileFormat = "Adobe Illustrator Any Format";
    spec.xmp = "not even XML"; // would throw if it were parsed
    Open(spec);
    ai_int32 hostError = -1;
    EXPECT_FALSE(IsKestroPdf(hostError));
    EXPECT_EQ(hostError, kNoErr);
    // The format is checked first, and a mismatch ends the work before the packet is requested.
    EXPECT_EQ(host().CallCount(kAIDocumentSuite, PositionOf(&AIDocumentSuite::GetDocumentXAP)), 0);
}

TEST_F(PdfMetadata, AFailingHostCallAnswersNoWithTheHostsCode)
{
    Open(kestro::KestroPdf());
    const ASErr refused = MakeFourCharCode("NOPE");
    // The two host calls fail in turn, so an error from either one has to reach the caller.
    for (int position : {PositionOf(&AIDocumentSuite::GetDocumentFileFormat),
                         PositionOf(&AIDocumentSuite::GetDocumentXAP)}) {
        host().FailCall(kAIDocumentSuite, position, 1, refused);
        ai_int32 hostError = kNoErr;
        EXPECT_FALSE(IsKestroPdf(hostError)) << position;
        EXPECT_EQ(hostError, refused) << position;
    }
    host().FailCall(kAIDocumentSuite, PositionOf(&AIDocumentSuite::GetDocumentXAP), 1, refused);
    ai_int32 hostError = kNoErr;
    EXPECT_FALSE(IsSinglePagePdf(hostError));
    EXPECT_EQ(hostError, refused);
    ai_int32 none = -1;
    EXPECT_TRUE(IsSinglePagePdf(none)) << "the fault was for one call only";
    EXPECT_EQ(none, kNoErr);
}

TEST_F(PdfMetadata, OnePageMeansMaxPageNumberAbsentOrExactlyOne)
{
    // The value is compared as text with "1", not as a number: "01" and " 1" would both parse to 1
    // but count as more than one page.
    for (const auto& [pages, single] : std::vector<std::pair<std::optional<std::string>, bool>>{
             {std::nullopt, true}, {"1", true}, {"01", false}, {" 1", false}, {"2", false}, {"3", false}}) {
        sim::DocumentSpec spec = kestro::KestroPdf({});
        std::map<std::string, std::string> properties;
        if (pages) {
            properties["MaxPageNumber"] = *pages;
        }
        // This replaces the helper's packet completely, so in the absent row the property is
        // really missing.
        spec.xmp = Packet("Brund Software", properties);
        const AIDocumentHandle document = Open(spec);
        ai_int32 hostError = -1;
        EXPECT_EQ(IsSinglePagePdf(hostError), single) << pages.value_or("(absent)");
        EXPECT_EQ(hostError, kNoErr);
        host().CloseDocument(document);
    }
}

TEST_F(PdfMetadata, PropertiesPresentEmptyOrAbsentEachGetAnEntry)
{
    sim::DocumentSpec spec;
    spec.xmp = Packet("Brund Software", {{"Subject", "Carton"}, {"LayerName1", ""}});
    Open(spec);
    // Four names give three entries, since the repeated one falls on the same map key. A property
    // that is present but empty stays empty, while an absent one gets the dictionary's text.
    const auto properties = ReadPdfProperties({"Subject", "LayerName1", "LayerGuid1", "Subject"});
    const std::map<std::string, std::string> expected = {
        {"LayerGuid1", Text(sNoDataToDisplay)}, {"LayerName1", ""}, {"Subject", "Carton"}};
    EXPECT_EQ(properties, expected);
    EXPECT_TRUE(ReadPdfProperties({}).empty());
}

TEST_F(PdfMetadata, NoPacketFromTheHostGivesAnEmptyMap)
{
    Open(kestro::KestroPdf());
    host().FailCall(kAIDocumentSuite, PositionOf(&AIDocumentSuite::GetDocumentXAP), 1, kCantHappenErr);
    // A failed fetch gives no entries at all, not even the text for absent properties, so callers
    // cannot count on finding each requested name.
    EXPECT_TRUE(ReadPdfProperties({"Subject"}).empty());
}

TEST_F(PdfMetadata, ADocumentWithoutMetadataReadsAsAnEmptyPacket)
{
    sim::DocumentSpec spec;
    spec.xmp = std::nullopt;
    Open(spec);
    ai_int32 hostError = -1;
    EXPECT_FALSE(IsKestroPdf(hostError));
    EXPECT_EQ(hostError, kNoErr);
    // The page answer is yes although this is not a Kestro PDF, so it means little without
    // IsKestroPdf.
    EXPECT_TRUE(IsSinglePagePdf(hostError));
}

TEST_F(PdfMetadata, APacketThatIsNotXmpRaisesTheToolkitsError)
{
    sim::DocumentSpec spec;
    // The text breaks off inside a tag, so it cannot be parsed as XML.
    spec.xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF";
    Open(spec);
    ai_int32 hostError = kNoErr;
    EXPECT_THROW(IsKestroPdf(hostError), XMP_Error);
    EXPECT_THROW(IsSinglePagePdf(hostError), XMP_Error);
    // The error is caught by hand because its number and message are examined too; ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        ReadPdfProperties({"Subject"});
        ADD_FAILURE() << "no XMP_Error";
    } catch (const XMP_Error& error) {
        EXPECT_NE(error.GetID(), 0);
        EXPECT_NE(std::string(error.GetErrMsg()), "");
    }
}

} // namespace
