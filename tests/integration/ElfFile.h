// Reads what a test needs from an ELF64 library file: a named section's bytes and the names of the
// dynamic symbols the library defines. Enough for the built plug-in; not a general ELF reader.
#pragma once

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace elftest {

// Reads the whole file into memory once, then answers each query from offsets into that copy. The
// constructor settles whether the bytes are ELF64, and both queries reach their data through
// FindSection, which finds nothing when that check failed. An unreadable or foreign file therefore
// gives nullopt or an empty list, so a test should look at Valid() first to tell it from a library
// without the section.
class ElfFile {
public:
    explicit ElfFile(const std::string& path)
    {
        // Opening at the end makes tellg() the file's size; a file that does not open leaves the
        // buffer empty.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        bytes_.resize(in ? static_cast<std::size_t>(in.tellg()) : 0);
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
        // The size test comes first, so the magic and class bytes are looked at only when a whole
        // header is there.
        valid_ = bytes_.size() >= sizeof(Elf64_Ehdr) && std::memcmp(bytes_.data(), ELFMAG, SELFMAG) == 0 &&
                 bytes_[EI_CLASS] == ELFCLASS64;
    }

    bool Valid() const { return valid_; }

    std::optional<std::vector<std::uint8_t>> Section(const std::string& name) const
    {
        const Elf64_Shdr* section = FindSection(name);
        // A NOBITS section, such as .bss, has a size but no bytes in the file to copy.
        if (section == nullptr || section->sh_type == SHT_NOBITS) {
            return std::nullopt;
        }
        const auto* first = bytes_.data() + section->sh_offset;
        return std::vector<std::uint8_t>(first, first + section->sh_size);
    }

    std::vector<std::string> DefinedDynamicSymbols() const
    {
        std::vector<std::string> names;
        const Elf64_Shdr* symbols = FindSection(".dynsym");
        const Elf64_Shdr* strings = FindSection(".dynstr");
        if (symbols == nullptr || strings == nullptr) {
            return names;
        }
        // Entry 0 of an ELF symbol table is reserved, so a table of 72 bytes, at 24 an entry,
        // yields entries 1 and 2.
        for (std::size_t i = 1; i < symbols->sh_size / sizeof(Elf64_Sym); ++i) {
            const Elf64_Sym symbol = At<Elf64_Sym>(symbols->sh_offset + i * sizeof(Elf64_Sym));
            // An undefined section index marks a symbol the library imports.
            if (symbol.st_shndx != SHN_UNDEF) {
                names.emplace_back(
                    reinterpret_cast<const char*>(bytes_.data() + strings->sh_offset + symbol.st_name));
            }
        }
        return names;
    }

private:
    // Copies the value out, so the offset need not be aligned for T.
    template <typename T> T At(std::size_t offset) const
    {
        T value{};
        std::memcpy(&value, bytes_.data() + offset, sizeof value);
        return value;
    }

    // The result points into bytes_ and lasts no longer than this object.
    const Elf64_Shdr* FindSection(const std::string& name) const
    {
        if (!valid_) {
            return nullptr;
        }
        const auto header = At<Elf64_Ehdr>(0);
        const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes_.data() + header.e_shoff);
        // Section names are offsets into this section's string table.
        const Elf64_Shdr& names = sections[header.e_shstrndx];
        for (int i = 0; i < header.e_shnum; ++i) {
            const char* sectionName =
                reinterpret_cast<const char*>(bytes_.data() + names.sh_offset + sections[i].sh_name);
            if (name == sectionName) {
                return &sections[i];
            }
        }
        return nullptr;
    }

    std::vector<std::uint8_t> bytes_;
    bool valid_ = false;
};

} // namespace elftest
