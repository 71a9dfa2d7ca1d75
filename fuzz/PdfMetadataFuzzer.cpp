// The metadata reads of the host's current document (IsKestroPdf, IsSinglePagePdf,
// ReadPdfProperties and the DesignInfo built from them) through the simulated host, over two kinds
// of packet:
// - arbitrary bytes: every read either answers or raises XMP_Error, all of them alike for one
//   packet, with no host error, and the answers agree with each other;
// - a well-formed packet holding fuzzed property values: each read gives exactly what was written.
// A document opened through another format is never a Kestro PDF, and its packet is not fetched.
// After each input the host holds nothing of the reads'.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCheck.h"
#include "IllustratorHost/Host.h"
#include "SuitePositions.h"
#include "base/Suites.h"
#include "base/TextConversions.h"
#include "cadpdf/DesignInfo.h"
#include "cadpdf/PdfMetadata.h"
#include "cadpdf/XmpMeta.h"
#include "integration/KestroDocuments.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

namespace {

constexpr char kMakersName[] = "Brund Software";

// The design properties of a record, and the page count.
const std::vector<const char*> kReadNames = {
    "Subject",     "LayerName1", "LayerGuid1",      "VisibleFace1", "DesignWidth1", "DesignHeight1",
    "BottomLeft1", "TopRight1",  "CutPaletteList1", "ActualFace1",  "MaxPageNumber"};

// The host for the whole run, with the suites the reads use held in the plug-in's globals.
class MetadataHost {
public:
    MetadataHost()
    {
        sSPBasic = host.BasicSuite();
        Acquire(kAIDocumentSuite, kAIDocumentSuiteVersion, sAIDocument);
        Acquire(kAIFileFormatSuite, kAIFileFormatSuiteVersion, sAIFileFormat);
        Acquire(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion, sAIStringFormatUtils);
        Acquire(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks);
        noData = StringDictionary::Instance().GetString(DictionaryString::NoDataToDisplay);
    }
    ~MetadataHost()
    {
        sSPBasic->ReleaseSuite(kSPBlocksSuite, kSPBlocksSuiteVersion);
        sSPBasic->ReleaseSuite(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion);
        sSPBasic->ReleaseSuite(kAIFileFormatSuite, kAIFileFormatSuiteVersion);
        sSPBasic->ReleaseSuite(kAIDocumentSuite, kAIDocumentSuiteVersion);
    }
    MetadataHost(const MetadataHost&) = delete;
    MetadataHost& operator=(const MetadataHost&) = delete;

    // Every host object but the suites is back.
    bool HoldsNothingElse() const
    {
        for (sim::HostObject kind :
             {sim::HostObject::UnicodeString, sim::HostObject::FilePath, sim::HostObject::ArtboardList,
              sim::HostObject::ArtboardProperties, sim::HostObject::ArtSet, sim::HostObject::Block,
              sim::HostObject::AppContext}) {
            if (host.Live(kind) != 0) {
                return false;
            }
        }
        return true;
    }

    sim::Host host;
    std::string noData;

private:
    template <typename Suite> void Acquire(const char* name, ai_int32 version, Suite*& global)
    {
        const void* suite = nullptr;
        FUZZ_CHECK(sSPBasic->AcquireSuite(name, version, &suite) == kNoErr);
        global = static_cast<Suite*>(const_cast<void*>(suite));
    }
};

MetadataHost& World()
{
    static MetadataHost world;
    return world;
}

struct Reads {
    bool raised = false; // every read raised XMP_Error
    bool kestro = false;
    bool singlePage = false;
    std::map<std::string, std::string> properties;
};

// The record holds what ReadPdfProperties read: texts as they are, faces and cut palettes decoded.
void CheckDesign(const DesignInfo& design, const std::map<std::string, std::string>& properties)
{
    static const std::pair<std::string DesignInfo::*, const char*> kTexts[] = {
        {&DesignInfo::projectName, "Subject"},        {&DesignInfo::layerName, "LayerName1"},
        {&DesignInfo::layerGuid, "LayerGuid1"},       {&DesignInfo::designWidth, "DesignWidth1"},
        {&DesignInfo::designHeight, "DesignHeight1"}, {&DesignInfo::bottomLeft, "BottomLeft1"},
        {&DesignInfo::topRight, "TopRight1"}};
    for (const auto& [member, name] : kTexts) {
        FUZZ_CHECK(design.*member == properties.at(name));
    }
    const auto face = [&](const char* name) {
        return properties.at(name) == "foDie" ? DictionaryString::Inside : DictionaryString::Outside;
    };
    FUZZ_CHECK(design.visibleFace == face("VisibleFace1"));
    FUZZ_CHECK(design.actualFace == face("ActualFace1"));
    FUZZ_CHECK(design.cutPalettes == SplitSemicolonList(properties.at("CutPaletteList1")));
}

// The four reads of the current document: all of them raise XMP_Error for the packet, or none.
Reads ReadCurrentDocument()
{
    Reads reads;
    int raised = 0;
    ai_int32 hostError = -1;
    try {
        reads.kestro = IsKestroPdf(hostError);
        FUZZ_CHECK(hostError == kNoErr);
        FUZZ_CHECK(IsKestroPdf(hostError) == reads.kestro); // nothing is kept between reads
    } catch (const XMP_Error&) {
        ++raised;
    }
    try {
        reads.singlePage = IsSinglePagePdf(hostError);
        FUZZ_CHECK(hostError == kNoErr);
    } catch (const XMP_Error&) {
        ++raised;
    }
    try {
        reads.properties = ReadPdfProperties(kReadNames);
        FUZZ_CHECK(reads.properties.size() == kReadNames.size());
    } catch (const XMP_Error&) {
        ++raised;
    }
    try {
        const DesignInfo design(nullptr);
        FUZZ_CHECK(raised == 0);
        CheckDesign(design, reads.properties);
    } catch (const XMP_Error&) {
        ++raised;
    }
    FUZZ_CHECK(raised == 0 || raised == 4);
    reads.raised = raised == 4;
    return reads;
}

void ArbitraryPacket(const std::string& packet)
{
    sim::DocumentSpec spec;
    spec.xmp = packet;
    const AIDocumentHandle document = World().host.OpenDocument(spec);
    const Reads reads = ReadCurrentDocument();
    World().host.CloseDocument(document);
    if (reads.raised) {
        return;
    }
    const std::string& pages = reads.properties.at("MaxPageNumber");
    // A present "MaxPageNumber" may itself hold the no-data text, so only these two directions hold.
    FUZZ_CHECK(!reads.singlePage || pages == "1" || pages == World().noData);
    FUZZ_CHECK(reads.singlePage || pages != "1");
}

// Text that XML can carry: printable ASCII, tab, line feed and a few multi-byte characters.
std::string XmlText(FuzzedDataProvider& input)
{
    static const char* const kOthers[] = {"\t", "\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    std::string text;
    for (unsigned char c : input.ConsumeRandomLengthString(48)) {
        if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            text += kOthers[c % std::size(kOthers)];
        }
    }
    return text;
}

void WrittenPacket(FuzzedDataProvider& input)
{
    std::optional<std::string> author;
    switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0:
        author = kMakersName;
        break;
    case 1:
        author = std::string(kMakersName) + " ";
        break;
    case 2:
        author = "brund software";
        break;
    case 3:
        author = XmlText(input);
        break;
    default:
        break;
    }
    std::map<std::string, std::string> written;
    for (const char* name : kReadNames) {
        if (input.ConsumeBool()) {
            written[name] = input.ConsumeBool() ? "1" : XmlText(input);
        }
    }
    sim::DocumentSpec spec;
    spec.xmp = kestro::Packet(author, written);
    const bool pdf = input.ConsumeIntegralInRange(0, 7) != 0;
    if (!pdf) {
        spec.fileFormat = "Adobe Illustrator Any Format";
    }
    const AIDocumentHandle document = World().host.OpenDocument(spec);
    const int fetched =
        World().host.CallCount(kAIDocumentSuite, PositionOf(&AIDocumentSuite::GetDocumentXAP));
    ai_int32 hostError = -1;
    const bool kestro = IsKestroPdf(hostError);
    FUZZ_CHECK(hostError == kNoErr);
    FUZZ_CHECK(kestro == (pdf && author == kMakersName));
    FUZZ_CHECK(pdf || World().host.CallCount(kAIDocumentSuite,
                                             PositionOf(&AIDocumentSuite::GetDocumentXAP)) == fetched);
    const Reads reads = ReadCurrentDocument();
    World().host.CloseDocument(document);

    FUZZ_CHECK(!reads.raised);
    const auto pages = written.find("MaxPageNumber");
    FUZZ_CHECK(reads.singlePage == (pages == written.end() || pages->second == "1"));
    for (const char* name : kReadNames) {
        const auto value = written.find(name);
        FUZZ_CHECK(reads.properties.at(name) == (value == written.end() ? World().noData : value->second));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        WrittenPacket(input);
    } else {
        ArbitraryPacket(input.ConsumeRemainingBytesAsString());
    }
    FUZZ_CHECK(World().HoldsNothingElse());
    return 0;
}
