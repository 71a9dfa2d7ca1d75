/*
 * Answers questions about the current document from its XMP packet, which each function fetches
 * through GetPacket and parses into an XmpMeta of its own. In the two tests a false answer is
 * ambiguous by itself: hostError tells a failed host call from a plain no.
 */
#include "cadpdf/PdfMetadata.h"

#include <cstring>
#include <optional>

#include "base/Suites.h"
#include "cadpdf/XmpMeta.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

namespace {

constexpr char kPdfFileFormatName[] = "PDF File Format";

// The packet stays the host's; a call that delivers nothing leaves the empty text.
ai_int32 GetPacket(const char*& packet)
{
    packet = "";
    const ai_int32 result = sAIDocument->GetDocumentXAP(&packet);
    // The host may set the pointer to null; Parse measures the text with strlen, which needs a
    // real string.
    if (packet == nullptr) {
        packet = "";
    }
    return result;
}

void Parse(XmpMeta& meta, const char* packet)
{
    meta.ParseFromBuffer(packet, std::strlen(packet));
}

} // namespace

bool IsKestroPdf(ai_int32& hostError)
{
    AIFileFormatHandle format = nullptr;
    const char* formatName = nullptr;
    hostError = sAIDocument->GetDocumentFileFormat(&format);
    if (hostError == kNoErr) {
        hostError = sAIFileFormat->GetFileFormatName(format, &formatName);
    }
    if (hostError != kNoErr) {
        return false;
    }
    // The format is settled before any parsing, so a document of another format never reaches the
    // toolkit and cannot raise its XMP_Error here.
    if (formatName == nullptr || std::strcmp(formatName, kPdfFileFormatName) != 0) {
        return false;
    }
    const char* packet = nullptr;
    if ((hostError = GetPacket(packet)) != kNoErr) {
        return false;
    }
    XmpMeta meta;
    Parse(meta, packet);
    const std::optional<std::string> author = meta.GetProperty(NS_XAP, "Author");
    // Compared as C strings, as the maker's name is one.
    return author &&
           std::strcmp(author->c_str(),
                       StringDictionary::Instance().GetString(DictionaryString::BrundSoftware).c_str()) == 0;
}

bool IsSinglePagePdf(ai_int32& hostError)
{
    const char* packet = nullptr;
    if ((hostError = GetPacket(packet)) != kNoErr) {
        return false;
    }
    XmpMeta meta;
    Parse(meta, packet);
    const std::optional<std::string> pages = meta.GetProperty(NS_PDF, "MaxPageNumber");
    // The text is compared, not a number: a missing property and "1" pass, while "01" or "2" do
    // not.
    return !pages || *pages == "1";
}

std::map<std::string, std::string> ReadPdfProperties(const std::vector<const char*>& names)
{
    std::map<std::string, std::string> properties;
    const char* packet = nullptr;
    // The host's code is dropped here; the caller can tell this case only by the empty map, as a
    // packet that lacks the names still yields an entry for each.
    if (GetPacket(packet) != kNoErr) {
        return properties;
    }
    XmpMeta meta;
    Parse(meta, packet);
    for (const char* name : names) {
        std::optional<std::string> value = meta.GetProperty(NS_PDF, name);
        // emplace keeps the first entry of a name listed twice.
        properties.emplace(name,
                           value ? std::move(*value)
                                 : StringDictionary::Instance().GetString(DictionaryString::NoDataToDisplay));
    }
    return properties;
}
