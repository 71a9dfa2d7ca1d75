// Host objects of one kind behind opaque handles (HandleBook.h says what a handle holds). A handle
// finds its object by its slot without a search; a disposed object's slot is used again under the
// next generation, so its old handles stay dead. An object keeps its address while it lives, and
// the objects are visited in the order they were made. [main-thread]
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "HandleBook.h"

namespace sim {

template <typename Handle, typename Object> class HandleTable {
public:
    HandleTable(HandleBook& book, HandleKind kind) : book_(book), kind_(kind), prefix_(book.Prefix(kind)) {}
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    Handle Add(Object object)
    {
        std::uint32_t index = 0;
        if (live_ == 0 && !free_.empty()) {
            // An empty table hands out its slots from the first again, so objects made together
            // lie together, however the last ones went. The removals paid for the sort.
            std::sort(free_.begin(), free_.end(), std::greater<>());
        }
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (objects_.size() > HandleBits::kMaxIndex) {
                throw std::length_error("too many live host objects of one kind");
            }
            index = static_cast<std::uint32_t>(objects_.size());
            objects_.emplace_back();
            slots_.emplace_back();
        }
        objects_[index].emplace(std::move(object));
        Slot& slot = slots_[index];
        slot.live = true;
        slot.previous = last_;
        slot.next = kNone;
        (last_ == kNone ? first_ : slots_[last_].next) = index;
        last_ = index;
        ++live_;
        return Encode(index, slot.generation);
    }

    // The object, or null. A null handle is quietly none; any other handle that names no live
    // object is booked as a dead or foreign use.
    Object* Find(Handle handle) const { return Locate(handle, true); }

    // The same without booking: for lookups the host and the test make for themselves.
    Object* Peek(Handle handle) const { return Locate(handle, false); }

    // Disposes of the object; false, booked as Find books it, for a handle that names none.
    bool Remove(Handle handle)
    {
        if (Locate(handle, true) == nullptr) {
            return false;
        }
        const std::uint32_t index = IndexOf(handle);
        objects_[index].reset();
        Slot& slot = slots_[index];
        (slot.previous == kNone ? first_ : slots_[slot.previous].next) = slot.next;
        (slot.next == kNone ? last_ : slots_[slot.next].previous) = slot.previous;
        slot.live = false;
        --live_;
        // A slot whose generations are used up is retired, so no handle of it can come alive again.
        if (++slot.generation <= HandleBits::kMaxGeneration) {
            free_.push_back(index);
        }
        return true;
    }

    int Count() const { return live_; }
    // The object made last among the live ones; null when none lives.
    Handle Last() const { return last_ == kNone ? nullptr : Encode(last_, slots_[last_].generation); }

    // In the order the objects were made.
    template <typename Visit> void ForEach(Visit visit) const
    {
        for (std::uint32_t index = first_; index != kNone; index = slots_[index].next) {
            visit(Encode(index, slots_[index].generation), std::as_const(*objects_[index]));
        }
    }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    // Everything above the generation: marker, host and kind.
    static constexpr std::uint64_t kPrefixMask = ~((std::uint64_t{1} << HandleBits::kKindShift) - 1);
    static constexpr std::uint64_t kLowMask = (std::uint64_t{1} << HandleBits::kIndexShift) - 1;

    // Kept apart from the objects, densely, so checking a handle touches little memory.
    struct Slot {
        std::uint32_t generation = 0;
        bool live = false;
        std::uint32_t previous = kNone; // in the order of making, among the live objects
        std::uint32_t next = kNone;
    };

    Handle Encode(std::uint32_t index, std::uint32_t generation) const
    {
        return reinterpret_cast<Handle>(prefix_ |
                                        (std::uint64_t{generation} << HandleBits::kGenerationShift) |
                                        (std::uint64_t{index} << HandleBits::kIndexShift));
    }

    static std::uint32_t IndexOf(Handle handle)
    {
        return static_cast<std::uint32_t>(HandleBits::Field(reinterpret_cast<std::uintptr_t>(handle),
                                                            HandleBits::kIndexShift, HandleBits::kIndexBits));
    }

    Object* Locate(Handle handle, bool book) const
    {
        const std::uint64_t value = reinterpret_cast<std::uintptr_t>(handle);
        if (value == 0) {
            return nullptr;
        }
        const std::uint32_t index = IndexOf(handle);
        const auto generation = static_cast<std::uint32_t>(
            HandleBits::Field(value, HandleBits::kGenerationShift, HandleBits::kGenerationBits));
        if ((value & kPrefixMask) == prefix_ && (value & kLowMask) == 0 && index < slots_.size()) {
            const Slot& slot = slots_[index];
            if (generation == slot.generation && slot.live) {
                return &*objects_[index];
            }
            if (generation < slot.generation) {
                if (book) {
                    book_.Dead(kind_);
                }
                return nullptr;
            }
        }
        if (book) {
            book_.Foreign(kind_);
        }
        return nullptr;
    }

    HandleBook& book_;
    HandleKind kind_;
    std::uint64_t prefix_;
    // Shallow constness, as for objects behind pointers: a const table hands out its objects. A
    // deque, so that objects keep their address as the table grows.
    mutable std::deque<std::optional<Object>> objects_;
    std::vector<Slot> slots_; // by slot, beside objects_
    std::vector<std::uint32_t> free_;
    std::uint32_t first_ = kNone;
    std::uint32_t last_ = kNone;
    int live_ = 0;
};

} // namespace sim
