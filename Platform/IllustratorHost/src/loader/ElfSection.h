// Reads one named section of an ELF64 file, as the host reads a plug-in's resources from the
// library file without loading it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// The section's bytes; nullopt with the reason in *why when the file is not a well-formed
// little-endian ELF64 file or has no such section with contents.
std::optional<std::vector<std::uint8_t>> ReadElfSection(const std::string& file, const std::string& section,
                                                        std::string* why);

} // namespace sim
