#include "HandleTable.h"

namespace sim {

std::uintptr_t NextHandleSerial()
{
    // Aligned and far from null, so a handle never looks like a small integer or a null pointer.
    static std::uintptr_t next = 0x10000;
    next += 0x10;
    return next;
}

} // namespace sim
