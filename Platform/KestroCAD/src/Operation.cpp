/*
 * Gives each operation's name and whether it hands out a pointer, from a macro-built table indexed
 * by the enum value, so entries must stand in enumerator order.
 */
#include "KestroCAD/Operation.h"

namespace kestrocad {

namespace {

struct OperationFacts {
    const char* name;
    bool handsOutPointer;
};

constexpr OperationFacts kFacts[] = {
#define KESTROCAD_FACTS(interface, method, pointer) {#interface "::" #method, pointer},
    KESTROCAD_OPERATIONS(KESTROCAD_FACTS)
#undef KESTROCAD_FACTS
};

} // namespace

const char* NameOf(Operation operation)
{
    return kFacts[static_cast<std::size_t>(operation)].name;
}

bool HandsOutPointer(Operation operation)
{
    return kFacts[static_cast<std::size_t>(operation)].handsOutPointer;
}

} // namespace kestrocad
