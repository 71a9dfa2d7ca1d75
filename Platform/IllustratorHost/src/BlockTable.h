// Blocks of memory the host allocates for the plug-in, which frees them through SP Blocks. A block
// is named by its address, which the allocator may hand out again, so a block freed twice is
// booked as dead only while its address has not come back. [main-thread]
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>

#include "HandleBook.h"

namespace sim {

class BlockTable {
public:
    explicit BlockTable(HandleBook& book) : book_(book) {}

    // A new block of `size` bytes, owned by the table until freed.
    char* Add(std::size_t size);
    // False for an address that is not a live block, booked unless it is null.
    bool Free(const void* block);
    int Count() const { return static_cast<int>(live_.size()); }

private:
    HandleBook& book_;
    std::map<const void*, std::unique_ptr<char[]>> live_;
    std::set<const void*> freed_;
};

} // namespace sim
