/*
 * Keeps art handles in a vector whose entries are linked by position, with a hash index from
 * handle to position. Assign fills all of it, Remove only unlinks an entry, and At renumbers
 * through Assign when removals have left the vector longer than the live count. Next records what
 * it gives, which lets EntryOf answer the following call of a walk without hashing.
 */
#include "model/ArtSetRecord.h"

namespace sim {

void ArtSetRecord::Assign(const std::vector<AIArtHandle>& art)
{
    entries_.clear();
    index_.clear();
    entries_.reserve(art.size());
    index_.reserve(art.size());
    for (AIArtHandle object : art) {
        const auto at = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({object, at == 0 ? kNone : at - 1, kNone});
        if (at > 0) {
            entries_[at - 1].next = at;
        }
        index_.emplace(object, at);
    }
    live_ = art.size();
    first_ = art.empty() ? kNone : 0;
    last_ = art.empty() ? kNone : static_cast<std::uint32_t>(art.size() - 1);
    given_ = kNone;
}

std::uint32_t ArtSetRecord::EntryOf(AIArtHandle art) const
{
    if (art == nullptr) {
        return kNone;
    }
    if (given_ != kNone) {
        if (entries_[given_].art == art) {
            return given_;
        }
        if (const std::uint32_t before = entries_[given_].previous;
            before != kNone && entries_[before].art == art) {
            return before;
        }
    }
    const auto found = index_.find(art);
    // Remove leaves the index alone, so a place found here counts only while its entry still holds
    // the object.
    return found != index_.end() && entries_[found->second].art == art ? found->second : kNone;
}

AIArtHandle ArtSetRecord::At(std::size_t position)
{
    if (position >= live_) {
        return nullptr;
    }
    // With A, B, C and B removed there are three entries but two live ones; reassigning A, C makes
    // position 1 mean C again. It also clears given_, whose old position would no longer fit.
    if (entries_.size() != live_) {
        // Close the gaps once; the removals that made them paid for it.
        std::vector<AIArtHandle> kept;
        kept.reserve(live_);
        for (std::uint32_t at = first_; at != kNone; at = entries_[at].next) {
            kept.push_back(entries_[at].art);
        }
        Assign(kept);
    }
    return entries_[position].art;
}

AIArtHandle ArtSetRecord::Next(AIArtHandle previous) const
{
    std::uint32_t at = first_;
    if (previous != nullptr) {
        const std::uint32_t entry = EntryOf(previous);
        at = entry == kNone ? kNone : entries_[entry].next;
    }
    given_ = at;
    return at == kNone ? nullptr : entries_[at].art;
}

void ArtSetRecord::Remove(AIArtHandle art)
{
    const std::uint32_t at = EntryOf(art);
    if (at == kNone) {
        return;
    }
    Entry& entry = entries_[at];
    (entry.previous == kNone ? first_ : entries_[entry.previous].next) = entry.next;
    (entry.next == kNone ? last_ : entries_[entry.next].previous) = entry.previous;
    entry.art = nullptr; // its links stay, so the entry given last still finds its neighbours
    --live_;
}

} // namespace sim
