/*
 * Finds a section of a 64-bit ELF file by name and returns its bytes. The path runs from the file
 * header to the section headers, then to the name table and at last to the section itself, and
 * each step relies on offsets and sizes checked in the one before. Every range is compared with
 * the file size before memory is allocated for it. Each failure ends in Refuse, which gives the
 * reason and returns nullopt.
 */
#include "loader/ElfSection.h"

#include <elf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace sim {

namespace {

std::optional<std::vector<std::uint8_t>> Refuse(std::string* why, std::string reason)
{
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return std::nullopt;
}

bool Fits(std::uint64_t offset, std::uint64_t size, std::uint64_t total)
{
    // Subtracting avoids the overflow that offset + size could cause. With total 100, offset 90
    // and size 20, only 10 bytes remain, so the range is refused.
    return offset <= total && size <= total - offset;
}

// Reads `size` bytes at `offset`; false when the file ends first.
bool ReadAt(std::ifstream& in, std::uint64_t offset, void* into, std::size_t size)
{
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(static_cast<char*>(into), static_cast<std::streamsize>(size));
    return static_cast<bool>(in);
}

} // namespace

// A library with debug information runs to megabytes, so only the header, the section headers,
// the section names and the one section are read.
std::optional<std::vector<std::uint8_t>> ReadElfSection(const std::string& file, const std::string& section,
                                                        std::string* why)
{
    // The error_code overloads report failures here instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return Refuse(why, "no library file " + file);
    }
    const std::uint64_t total = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        return Refuse(why, "cannot read " + file);
    }

    Elf64_Ehdr header;
    if (total < sizeof header || !ReadAt(in, 0, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        return Refuse(why, "not an ELF file: " + file);
    }
    // Class and byte order must be settled before the other header fields are used, since they are
    // read straight into native structures.
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB) {
        return Refuse(why, "not a little-endian 64-bit ELF file: " + file);
    }
    // Sizes are checked against the file before anything is allocated for them.
    if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 ||
        header.e_shstrndx >= header.e_shnum ||
        !Fits(header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr), total)) {
        return Refuse(why, "malformed section headers in " + file);
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!ReadAt(in, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr))) {
        return Refuse(why, "malformed section headers in " + file);
    }
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    if (names.sh_type != SHT_STRTAB || !Fits(names.sh_offset, names.sh_size, total)) {
        return Refuse(why, "malformed section name table in " + file);
    }
    std::vector<char> nameTable(names.sh_size);
    if (!ReadAt(in, names.sh_offset, nameTable.data(), nameTable.size())) {
        return Refuse(why, "malformed section name table in " + file);
    }
    for (const Elf64_Shdr& entry : sections) {
        if (entry.sh_name >= nameTable.size()) {
            return Refuse(why, "malformed section name in " + file);
        }
        const char* first = nameTable.data() + entry.sh_name;
        // The search for the NUL stops at the end of the table. A length equal to room means the
        // name is unterminated, and such an entry is skipped.
        const std::size_t room = nameTable.size() - entry.sh_name;
        const std::size_t length = strnlen(first, room);
        if (length == room || std::string_view(first, length) != section) {
            continue;
        }
        std::vector<std::uint8_t> contents;
        // SHT_NOBITS sections take up no space in the file, so there is nothing to read. The first
        // section with the right name decides the result; later ones are not tried.
        if (entry.sh_type != SHT_NOBITS && Fits(entry.sh_offset, entry.sh_size, total)) {
            contents.resize(entry.sh_size);
            if (ReadAt(in, entry.sh_offset, contents.data(), contents.size())) {
                return contents;
            }
        }
        return Refuse(why, "section " + section + " has no contents in " + file);
    }
    return Refuse(why, "no section " + section + " in " + file);
}

} // namespace sim
