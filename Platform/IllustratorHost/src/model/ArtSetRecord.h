// The art of one art set, in its order. Each entry links to its neighbours and an index finds an
// object's entry, so walking, removing and counting cost the same in a set of any size. A removal
// leaves a gap that the next access by position closes, so the order is kept without shifting on
// every removal. A walk asks about the object it was given last, or the one before it, which are
// found without the index. [main-thread]
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "AITypes.h"

namespace sim {

class ArtSetRecord {
public:
    // Replaces the set's art; the objects must be distinct.
    void Assign(const std::vector<AIArtHandle>& art);
    std::size_t Count() const { return live_; }
    // The object at the position; null past the end.
    AIArtHandle At(std::size_t position);
    // The object after `previous`, or the first for null; null past the end or after an object
    // the set does not hold.
    AIArtHandle Next(AIArtHandle previous) const;
    void Remove(AIArtHandle art);

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    struct Entry {
        AIArtHandle art = nullptr; // null once removed
        std::uint32_t previous = kNone;
        std::uint32_t next = kNone;
    };

    // The entry of an object the set holds; kNone for any other.
    std::uint32_t EntryOf(AIArtHandle art) const;

    std::vector<Entry> entries_;
    // Where each object was put; an object removed since keeps its stale place here.
    std::unordered_map<AIArtHandle, std::uint32_t> index_;
    std::size_t live_ = 0;
    std::uint32_t first_ = kNone;
    std::uint32_t last_ = kNone;
    mutable std::uint32_t given_ = kNone; // the entry Next gave last
};

} // namespace sim
