// Host objects of one kind behind opaque handles (HandleBook.h says what a handle holds). A handle
// finds its object by its slot without a search; a disposed object's slot is used again under the
// next generation, so its old handles stay dead. An object keeps its address while it lives, and
// the objects are visited in the order they were made. [main-thread]
#pragma once

#include <cstdint>
#include <deque>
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
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() > HandleBits::kMaxIndex) {
                throw std::length_error("too many live host objects of one kind");
            }
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.object.emplace(std::move(object));
        slot.previous = last_;
        slot.next = kNone;
        (last_ == kNone ? first_ : slots_[last_].next) = index;
        last_ = index;
        ++live_;
        return Encode(index, slot.generation);
    }

    // The object, or null. A null handle is quietly none; any other handle that names no live
    // object is booked as a dead or foreign use.
    Object* Find(Handle handle) const
    {
        Slot* slot = Locate(handle, true);
        return slot == nullptr ? nullptr : &*slot->object;
    }

    // The same without booking: for lookups the host and the test make for themselves.
    Object* Peek(Handle handle) const
    {
        Slot* slot = Locate(handle, false);
        return slot == nullptr ? nullptr : &*slot->object;
    }

    // Disposes of the object; false, booked as Find books it, for a handle that names none.
    bool Remove(Handle handle)
    {
        Slot* slot = Locate(handle, true);
        if (slot == nullptr) {
            return false;
        }
        const auto index = static_cast<std::uint32_t>(HandleBits::Field(
            reinterpret_cast<std::uintptr_t>(handle), HandleBits::kIndexShift, HandleBits::kIndexBits));
        slot->object.reset();
        (slot->previous == kNone ? first_ : slots_[slot->previous].next) = slot->next;
        (slot->next == kNone ? last_ : slots_[slot->next].previous) = slot->previous;
        --live_;
        // A slot whose generations are used up is retired, so no handle of it can come alive again.
        if (++slot->generation <= HandleBits::kMaxGeneration) {
            free_.push_back(index);
        }
        return true;
    }

    int Count() const { return live_; }

    // In the order the objects were made.
    template <typename Visit> void ForEach(Visit visit) const
    {
        for (std::uint32_t index = first_; index != kNone; index = slots_[index].next) {
            const Slot& slot = slots_[index];
            visit(Encode(index, slot.generation), std::as_const(*slot.object));
        }
    }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    // Everything above the generation: marker, host and kind.
    static constexpr std::uint64_t kPrefixMask = ~((std::uint64_t{1} << HandleBits::kKindShift) - 1);
    static constexpr std::uint64_t kLowMask = (std::uint64_t{1} << HandleBits::kIndexShift) - 1;

    struct Slot {
        std::optional<Object> object;
        std::uint32_t generation = 0;
        std::uint32_t previous = kNone; // in the order of making, among the live objects
        std::uint32_t next = kNone;
    };

    Handle Encode(std::uint32_t index, std::uint32_t generation) const
    {
        return reinterpret_cast<Handle>(prefix_ |
                                        (std::uint64_t{generation} << HandleBits::kGenerationShift) |
                                        (std::uint64_t{index} << HandleBits::kIndexShift));
    }

    Slot* Locate(Handle handle, bool book) const
    {
        const std::uint64_t value = reinterpret_cast<std::uintptr_t>(handle);
        if (value == 0) {
            return nullptr;
        }
        const auto index = static_cast<std::uint32_t>(
            HandleBits::Field(value, HandleBits::kIndexShift, HandleBits::kIndexBits));
        const auto generation = static_cast<std::uint32_t>(
            HandleBits::Field(value, HandleBits::kGenerationShift, HandleBits::kGenerationBits));
        if ((value & kPrefixMask) == prefix_ && (value & kLowMask) == 0 && index < slots_.size()) {
            Slot& slot = slots_[index];
            if (generation == slot.generation && slot.object) {
                return &slot;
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
    // Shallow constness, as for objects behind pointers: a const table hands out its objects.
    mutable std::deque<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::uint32_t first_ = kNone;
    std::uint32_t last_ = kNone;
    int live_ = 0;
};

} // namespace sim
