/*
 * Builds an XMP packet as text: a fixed head, an optional author, one element for each PDF
 * property, and a fixed tail.
 */
#include "KestroCAD/XmpPacket.h"

namespace kestrocad {

namespace {

// Works in one pass, so the & of an entity it has just written is not escaped again: a<b&c becomes
// a&lt;b&amp;c. Quotes stay as they are, which suits element content but not attribute values.
std::string XmlEscaped(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

std::string XmpPacket(const std::optional<std::string>& author,
                      const std::map<std::string, std::string>& pdfProperties)
{
    std::string packet = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                         " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                         "    xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n";
    if (author) {
        packet += "   <xmp:Author>" + XmlEscaped(*author) + "</xmp:Author>\n";
    }
    // The map gives the names in sorted order, so equal input gives equal text. Only values are
    // escaped; a name must already be a valid XML element name.
    for (const auto& [name, value] : pdfProperties) {
        packet += "   <pdf:" + name + ">" + XmlEscaped(value) + "</pdf:" + name + ">\n";
    }
    packet += "  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return packet;
}

} // namespace kestrocad
