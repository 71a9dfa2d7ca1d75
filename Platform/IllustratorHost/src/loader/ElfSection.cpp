#include "loader/ElfSection.h"

#include <elf.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace sim {

namespace {

std::optional<std::vector<std::uint8_t>> Refuse(std::string* why, std::string reason)
{
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return std::nullopt;
}

bool Fits(std::uint64_t offset, std::uint64_t size, std::size_t total)
{
    return offset <= total && size <= total - offset;
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadElfSection(const std::string& file, const std::string& section,
                                                        std::string* why)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return Refuse(why, "no library file " + file);
    }
    // One block read: a library with debug information runs to megabytes.
    const auto size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(error ? 0 : size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (error || !in) {
        return Refuse(why, "cannot read " + file);
    }

    Elf64_Ehdr header;
    if (bytes.size() < sizeof header) {
        return Refuse(why, "not an ELF file: " + file);
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        return Refuse(why, "not an ELF file: " + file);
    }
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB) {
        return Refuse(why, "not a little-endian 64-bit ELF file: " + file);
    }
    if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 ||
        header.e_shstrndx >= header.e_shnum ||
        !Fits(header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr), bytes.size())) {
        return Refuse(why, "malformed section headers in " + file);
    }
    auto sectionHeader = [&](std::size_t index) {
        Elf64_Shdr entry;
        std::memcpy(&entry, bytes.data() + header.e_shoff + index * sizeof(Elf64_Shdr), sizeof entry);
        return entry;
    };
    Elf64_Shdr names = sectionHeader(header.e_shstrndx);
    if (names.sh_type != SHT_STRTAB || !Fits(names.sh_offset, names.sh_size, bytes.size())) {
        return Refuse(why, "malformed section name table in " + file);
    }
    for (std::size_t index = 0; index < header.e_shnum; ++index) {
        Elf64_Shdr entry = sectionHeader(index);
        if (entry.sh_name >= names.sh_size) {
            return Refuse(why, "malformed section name in " + file);
        }
        const char* first = reinterpret_cast<const char*>(bytes.data() + names.sh_offset + entry.sh_name);
        std::size_t room = names.sh_size - entry.sh_name;
        std::size_t length = strnlen(first, room);
        if (length == room || std::string(first, length) != section) {
            continue;
        }
        if (entry.sh_type == SHT_NOBITS || !Fits(entry.sh_offset, entry.sh_size, bytes.size())) {
            return Refuse(why, "section " + section + " has no contents in " + file);
        }
        auto start = bytes.begin() + static_cast<std::ptrdiff_t>(entry.sh_offset);
        return std::vector<std::uint8_t>(start, start + static_cast<std::ptrdiff_t>(entry.sh_size));
    }
    return Refuse(why, "no section " + section + " in " + file);
}

} // namespace sim
