// The XMP packet Kestro CAD writes into the PDFs it exports. Tests that make such documents
// without a file use it too, so that both speak the same packet.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace kestrocad {

// The maker's name, which Kestro CAD writes as the XMP basic "Author".
inline constexpr char kMaker[] = "Brund Software";

// A serialised packet with the XMP basic "Author" (left out when none) and the Adobe PDF schema
// properties, in the order of the map; texts are escaped for XML.
std::string XmpPacket(const std::optional<std::string>& author,
                      const std::map<std::string, std::string>& pdfProperties);

} // namespace kestrocad
