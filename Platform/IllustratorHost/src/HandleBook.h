// The kinds of handle one host hands out, how its handles are made, and its book of every use of a
// handle that names no live object: a dead one, whose object was disposed of (or went with its
// document), and a foreign one, which this host never made as that kind. On a real host both are
// uses of freed or unrelated memory, so the host's accounting reports them. [main-thread]
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "CallTable.h"

namespace sim {

enum class HandleKind : std::uint8_t {
    PluginRef,
    AccessRef,
    Notifier,
    AppContext,
    UnicodeString,
    FilePath,
    Block,
    MenuItem,
    MenuGroup,
    Document,
    FileFormat,
    Layer,
    Art,
    Swatch,
    SwatchList,
    CustomColour,
    ArtSet,
    ArtboardList,
    ArtboardProperties,
    Count, // not a kind
};

// A handle's value: a marker bit far above any address, the host's number, the kind, the
// generation of the object in its slot and the slot's index, with the low bits clear. It is never
// null, never a small integer and never a usable address, and is decoded without a search.
struct HandleBits {
    static constexpr unsigned kIndexShift = 4;
    static constexpr unsigned kIndexBits = 20;
    static constexpr unsigned kGenerationShift = kIndexShift + kIndexBits;
    static constexpr unsigned kGenerationBits = 20;
    static constexpr unsigned kKindShift = kGenerationShift + kGenerationBits;
    static constexpr unsigned kKindBits = 6;
    static constexpr unsigned kHostShift = kKindShift + kKindBits;
    static constexpr unsigned kHostBits = 8;
    static constexpr std::uint64_t kMarker = std::uint64_t{1} << (kHostShift + kHostBits);
    static constexpr std::uint32_t kMaxIndex = (1U << kIndexBits) - 1;
    static constexpr std::uint32_t kMaxGeneration = (1U << kGenerationBits) - 1;

    static constexpr std::uint64_t Field(std::uint64_t value, unsigned shift, unsigned bits)
    {
        return (value >> shift) & ((std::uint64_t{1} << bits) - 1);
    }
};
static_assert(static_cast<unsigned>(HandleKind::Count) < (1U << HandleBits::kKindBits));
static_assert(sizeof(std::uintptr_t) == sizeof(std::uint64_t), "handles are 64-bit values");

class HandleBook {
public:
    // Takes the next host number, so handles of an earlier host are foreign here.
    explicit HandleBook(const CallTable& calls);

    // The bits that mark a handle of this host and kind.
    std::uint64_t Prefix(HandleKind kind) const
    {
        return HandleBits::kMarker | (std::uint64_t{host_} << HandleBits::kHostShift) |
               (std::uint64_t{static_cast<std::uint8_t>(kind)} << HandleBits::kKindShift);
    }

    void Dead(HandleKind kind) { Book(dead_, kind); }
    void Foreign(HandleKind kind) { Book(foreign_, kind); }
    int DeadUses(HandleKind kind) const { return dead_[Index(kind)].uses; }
    int ForeignUses(HandleKind kind) const { return foreign_[Index(kind)].uses; }

    // One line per kind with uses, "dead Art: 2 (first: AI Art Suite 6)"; empty when there were none.
    std::string Report() const;

private:
    struct Misuse {
        int uses = 0;
        CallId first = kNoCall;
    };
    using Misuses = std::array<Misuse, static_cast<std::size_t>(HandleKind::Count)>;

    static std::size_t Index(HandleKind kind) { return static_cast<std::size_t>(kind); }
    void Book(Misuses& misuses, HandleKind kind);

    const CallTable& calls_;
    std::uint8_t host_;
    Misuses dead_{};
    Misuses foreign_{};
};

} // namespace sim
