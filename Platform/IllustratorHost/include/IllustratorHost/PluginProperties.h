// The plug-in property list ("PIPL" resource 16000) as the host reads it from a plug-in library.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sim {

struct PluginProperties {
    std::string entryPoint; // from "wx86"
    std::string name;       // from "pinm"; empty when the list has none
};

// Checks the list's layout and its kind ("SPEA"), interface version (2) and entry point; on a
// refusal returns nullopt and puts the reason in *why.
std::optional<PluginProperties> ParsePluginProperties(std::span<const std::uint8_t> bytes, std::string* why);

// Reads the property list section ".rsrc.PIPL.16000" of an ELF64 library file and parses it.
std::optional<PluginProperties> ReadPluginProperties(const std::string& libraryFile, std::string* why);

} // namespace sim
