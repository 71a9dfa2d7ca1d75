/*
 * Owns each block under its address and remembers freed addresses, which tells a repeated free
 * from an unknown one.
 */
#include "BlockTable.h"

namespace sim {

char* BlockTable::Add(std::size_t size)
{
    auto block = std::make_unique<char[]>(size);
    char* address = block.get();
    // Keeps an address from standing in both containers when the allocator reuses it.
    freed_.erase(address);
    live_.emplace(address, std::move(block));
    return address;
}

bool BlockTable::Free(const void* block)
{
    if (block == nullptr) {
        return false;
    }
    if (live_.erase(block) == 1) {
        freed_.insert(block);
        return true;
    }
    if (freed_.contains(block)) {
        book_.Dead(HandleKind::Block);
    } else {
        book_.Foreign(HandleKind::Block);
    }
    return false;
}

} // namespace sim
